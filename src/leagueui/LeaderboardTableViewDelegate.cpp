/*
 * Stands between the table and LeaderboardDialog, which decides about touches and owns the scroll
 * bar. Each cell callback goes through touchable(), so one question to the dialog gates began,
 * cancelled, clicked and ended alike. Scrolling and the check for other layers go straight to the
 * dialog, which must therefore outlive this object.
 */
#include "src/leagueui/LeaderboardTableViewDelegate.h"

#include "src/leagueui/LeaderboardDialog.h"
#include "src/widgets/TableViewCell.h"

void LeaderboardTableViewDelegate::scrollViewDidScroll(ScrollView*)
{
    dialog_->updateScrollBar();
}

void LeaderboardTableViewDelegate::scrollViewDidZoom(ScrollView*)
{
}

TableViewCell* LeaderboardTableViewDelegate::touchable(TableViewCell* cell) const
{
    // Asked anew for each event: if the dialog stops taking touches midway, the row gets no end or
    // cancel for a touch it saw begin.
    return dialog_->acceptTouches() ? cell : nullptr;
}

void LeaderboardTableViewDelegate::tableCellTouchedBegan(TableView*, TableViewCell* cell)
{
    if (TableViewCell* row = touchable(cell))
        row->onCellTouchBegan();
}

void LeaderboardTableViewDelegate::tableCellTouchedCanceled(TableView*, TableViewCell* cell)
{
    if (TableViewCell* row = touchable(cell))
        row->onCellTouchCanceled();
}

void LeaderboardTableViewDelegate::tableCellClicked(TableView*, TableViewCell* cell)
{
    if (TableViewCell* row = touchable(cell))
        row->onCellIsClicked();
}

void LeaderboardTableViewDelegate::tableCellTouchedEnd(TableView*, TableViewCell* cell)
{
    if (TableViewCell* row = touchable(cell))
        row->onCellTouchEnded();
}

bool LeaderboardTableViewDelegate::isTouchBeProcessedByOtherLayer(engine::Touch* touch)
{
    return dialog_->isTouchProcessedByControlLayer(touch);
}
