/*
 * Relays a table's cell callbacks to the cell itself, each behind the same check, and answers the
 * table's touch query and scroll notice through the scene.
 */
#include "src/menus/GameStoreViewDelegate.h"

#include "src/menus/GameStoreScene.h"
#include "src/widgets/TableViewCell.h"

bool GameStoreViewDelegate::reaches(const TableViewCell* cell) const
{
    // Null is tested first, so a callback without a cell is dropped; the flag is read anew at each
    // call, not remembered.
    return cell != nullptr && scene_->isTouchEnabledFlag();
}

void GameStoreViewDelegate::tableCellTouchedBegan(TableView*, TableViewCell* cell)
{
    if (reaches(cell))
        cell->onCellTouchBegan();
}

void GameStoreViewDelegate::tableCellTouchedCanceled(TableView*, TableViewCell* cell)
{
    if (reaches(cell))
        cell->onCellTouchCanceled();
}

void GameStoreViewDelegate::tableCellClicked(TableView*, TableViewCell* cell)
{
    if (reaches(cell))
        cell->onCellIsClicked();
}

void GameStoreViewDelegate::tableCellTouchedEnd(TableView*, TableViewCell* cell)
{
    if (reaches(cell))
        cell->onCellTouchEnded();
}

bool GameStoreViewDelegate::isTouchBeProcessedByOtherLayer(engine::Touch* touch)
{
    return scene_->isTouchProcessedByControlLayer(touch);
}

void GameStoreViewDelegate::scrollViewDidScroll(ScrollView*)
{
    scene_->updateScrollBar();
}
