#pragma once

#include "engine/math/Size.h"

class TableView;
class TableViewCell;

// What a table view asks of its owner: one size for every row, the cell of a row, the count.
class TableViewDataSource {
public:
    virtual engine::Size cellSizeForTable(TableView* table) = 0;
    // The table positions the cell and adds it to its container.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    virtual ~TableViewDataSource() = default;
};
