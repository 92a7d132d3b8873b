#pragma once

#include "src/leagueui/LeaderboardTableCellInfo.h"
#include "src/widgets/TableViewDataSource.h"

#include <string>
#include <vector>

class LeaderboardTableCell;

// The league's 50 places. A row's cell is made the first time the table asks for it and kept
// (retained) for the data source's life; every later request refreshes it from the ranking.
class LeaderboardTableDataSource : public TableViewDataSource {
public:
    static constexpr unsigned kRowCount = 50;

    explicit LeaderboardTableDataSource(const LeaderboardTableCellInfo& info);
    ~LeaderboardTableDataSource() override;
    LeaderboardTableDataSource(const LeaderboardTableDataSource&) = delete;
    LeaderboardTableDataSource& operator=(const LeaderboardTableDataSource&) = delete;

    engine::Size cellSizeForTable(TableView* table) override;
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(TableView* table) override;

    // Ignored for a row without a cell.
    void updateCellPlayerName(const std::string& name, int row);

private:
    LeaderboardTableCellInfo info_;
    std::vector<LeaderboardTableCell*> cells_;
};
