#pragma once

#include "src/widgets/ScrollView.h"
#include "src/widgets/ScrollViewDelegate.h"

#include <set>
#include <vector>

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A list of equally tall rows on a scroll view. Only rows in sight have cells: rows leaving
// the view give theirs up, rows entering it get one from the data source. Touches become
// per-row callbacks on the delegate; the table is its own scroll-view delegate.
class TableView : public ScrollView, public ScrollViewDelegate {
public:
    static constexpr int kFillTopDown = 0;
    static constexpr int kFillBottomUp = 1;

    // The data source is asked for the visible rows' cells during creation already.
    static TableView* create(TableViewDataSource* dataSource, const engine::Size& size);
    static TableView* create(TableViewDataSource* dataSource, const engine::Size& size, engine::Node* container);

    ~TableView() override;
    bool initWithViewSize(const engine::Size& size, engine::Node* container) override;

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // The table's own delegate; the scroll-view delegate stays the table itself.
    void setDelegate(TableViewDelegate* delegate) { tableDelegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    void setVerticalFillOrder(int order);
    int getVerticalFillOrder() const { return fillOrder_; }

    // Gives every cell up and lays the visible rows out anew; the offset stays.
    void reloadData();
    // Null when the row has no cell.
    TableViewCell* cellAtIndex(unsigned idx) const;
    // The first given-up cell (autoreleased), or null.
    TableViewCell* dequeueCell();
    void updateCellAtIndex(unsigned idx);
    void insertCellAtIndex(unsigned idx);
    void removeCellAtIndex(unsigned idx);
    // The y of row idx's lower edge in the container, for the top-down order.
    float getCellTopPositionY(int idx) const;
    float getCellHeight() const;
    // Row idx's upper edge at the view's middle, unless the list's ends prevent it.
    void scrollToCell(int idx);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // Lays out the visible rows, then tells the table delegate.
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override { (void)view; }

private:
    unsigned rowCount();
    engine::Size cellSize();
    void updateContentSize();
    engine::Vec2 offsetFromIndex(unsigned idx);
    unsigned indexFromOffset(engine::Vec2 offset);
    void setIndexForCell(unsigned idx, TableViewCell* cell);
    void addCellIfNecessary(TableViewCell* cell);
    void moveCellOutOfSight(TableViewCell* cell);
    // Shifts the row of every used cell from `first` on by `delta`, and re-places it.
    void shiftCells(size_t first, int delta);
    bool isClaimedByOtherLayer(engine::Touch* touch) const;
    // Reports the touched row as cancelled (when it has a cell) and forgets it.
    void cancelTouchedRow();

    int fillOrder_ = kFillTopDown;
    std::set<unsigned> indices_;
    // Sorted by row index; both retain their cells.
    std::vector<TableViewCell*> cellsUsed_;
    std::vector<TableViewCell*> cellsFreed_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    int oldDirection_ = -1;
    unsigned touchedRow_ = 0xFFFFFFFFu;
    engine::Vec2 touchStartLocation_;
};
