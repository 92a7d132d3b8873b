#pragma once

#include "src/widgets/ScrollViewDelegate.h"

namespace engine {
class Touch;
}

class TableView;
class TableViewCell;

// Per-row touch callbacks of a table view, and its scroll reports after each row layout.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouchedBegan(TableView* table, TableViewCell* cell) = 0;
    // The finger moved on, or the touch was taken away.
    virtual void tableCellTouchedCanceled(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellClicked(TableView* table, TableViewCell* cell) = 0;
    // At the end of a single touch, for every row that has a cell.
    virtual void tableCellTouchedEnd(TableView* table, TableViewCell* cell) = 0;
    // True leaves the touch to another layer: the table neither takes nor reports it.
    virtual bool isTouchBeProcessedByOtherLayer(engine::Touch* touch) = 0;
};
