#pragma once

#include "engine/nodes/Node.h"

// One row of a table view. Its row index is also its sort key; kInvalidIndex when it shows no
// row. The touch hooks do nothing unless a subclass overrides them; table delegates call them.
class TableViewCell : public engine::Node {
public:
    static constexpr unsigned kInvalidIndex = 0xFFFFFFFFu;

    static TableViewCell* create();

    virtual void setObjectID(unsigned id) { idx_ = id; }
    virtual unsigned getObjectID() const { return idx_; }
    virtual void onCellTouchBegan() {}
    virtual void onCellTouchCanceled() {}
    virtual void onCellTouchEnded() {}
    virtual void onCellIsClicked() {}

    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    void reset() { idx_ = kInvalidIndex; }

private:
    unsigned idx_ = kInvalidIndex;
};
