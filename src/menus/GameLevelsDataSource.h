#pragma once

#include "src/widgets/TableViewDataSource.h"

#include <vector>

class GameLevelCell;
class GameLevelSelectScene;

// The rows of the list-style level selection: an empty row at each end and one row per
// classic level between them. Each row is made once, kept until the data source goes.
class GameLevelsDataSource : public TableViewDataSource {
public:
    explicit GameLevelsDataSource(GameLevelSelectScene* scene);
    ~GameLevelsDataSource() override;
    GameLevelsDataSource(const GameLevelsDataSource&) = delete;
    GameLevelsDataSource& operator=(const GameLevelsDataSource&) = delete;

    engine::Size cellSizeForTable(TableView* table) override;
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(TableView* table) override;

private:
    GameLevelCell* makeCell(unsigned idx) const;

    GameLevelSelectScene* scene_;
    std::vector<GameLevelCell*> cells_;
};
