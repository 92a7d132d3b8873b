#pragma once

#include "src/widgets/TableViewDelegate.h"

class LeaderboardDialog;

// Passes row touches on to the rows (which ignore them) and scrolling to the dialog's bar.
class LeaderboardTableViewDelegate : public TableViewDelegate {
public:
    explicit LeaderboardTableViewDelegate(LeaderboardDialog* dialog) : dialog_(dialog) {}

    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;
    void tableCellTouchedBegan(TableView* table, TableViewCell* cell) override;
    void tableCellTouchedCanceled(TableView* table, TableViewCell* cell) override;
    void tableCellClicked(TableView* table, TableViewCell* cell) override;
    void tableCellTouchedEnd(TableView* table, TableViewCell* cell) override;
    bool isTouchBeProcessedByOtherLayer(engine::Touch* touch) override;

private:
    // Null when the dialog takes no touches or there is no cell.
    TableViewCell* touchable(TableViewCell* cell) const;

    LeaderboardDialog* dialog_;
};
