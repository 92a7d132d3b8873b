/*
 * Passes table events on to the touched row or to the scene, holding no state beyond the scene
 * pointer.
 */
#include "src/menus/GameLevelsViewDelegate.h"

#include "src/menus/GameLevelSelectScene.h"
#include "src/widgets/TableViewCell.h"

// Shared gate of the four row handlers: a null row or a scene with touches off drops the event.
bool GameLevelsViewDelegate::reaches(const TableViewCell* cell) const
{
    return cell != nullptr && scene_->isTouchEnabledFlag();
}

void GameLevelsViewDelegate::scrollViewDidScroll(ScrollView*)
{
    scene_->updateScrollBar();
}

void GameLevelsViewDelegate::tableCellTouchedBegan(TableView*, TableViewCell* cell)
{
    if (reaches(cell))
        cell->onCellTouchBegan();
}

void GameLevelsViewDelegate::tableCellTouchedCanceled(TableView*, TableViewCell* cell)
{
    if (reaches(cell))
        cell->onCellTouchCanceled();
}

void GameLevelsViewDelegate::tableCellClicked(TableView*, TableViewCell* cell)
{
    if (reaches(cell))
        cell->onCellIsClicked();
}

void GameLevelsViewDelegate::tableCellTouchedEnd(TableView*, TableViewCell* cell)
{
    if (reaches(cell))
        cell->onCellTouchEnded();
}

// Asks the control layer through the scene, so a touch it claims is not also taken as a row touch.
bool GameLevelsViewDelegate::isTouchBeProcessedByOtherLayer(engine::Touch* touch)
{
    return scene_->isTouchProcessedByControlLayer(touch);
}
