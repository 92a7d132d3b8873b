#pragma once

#include "src/widgets/TableViewDataSource.h"

#include <vector>

class GameStoreCell;
class GameStoreScene;

// The old store's rows: a spacer, the video row, one row per pack, a spacer. Each row is made
// once and kept until the data source goes.
class GameStoreDataSource : public TableViewDataSource {
public:
    explicit GameStoreDataSource(GameStoreScene* scene);
    ~GameStoreDataSource() override;
    GameStoreDataSource(const GameStoreDataSource&) = delete;
    GameStoreDataSource& operator=(const GameStoreDataSource&) = delete;

    engine::Size cellSizeForTable(TableView* table) override;
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(TableView* table) override;
    // The row's cell, made on first use; null past the last row.
    GameStoreCell* cellAtRow(unsigned idx);

private:
    GameStoreScene* scene_;
    std::vector<GameStoreCell*> cells_;
};
