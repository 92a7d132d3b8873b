/*
 * Shows a long list with few cells by matching the cells to the scroll position. Each reported
 * scroll works out the first and last visible row, moves cells outside that span to a freed list
 * and asks the data source for the missing ones, which may reuse freed cells through dequeueCell.
 * The used list, sorted by row, and the index set describe the same cells and must change
 * together. Touches are turned into a row, reported to the table delegate, and passed on to the
 * scroll view.
 */
#include "src/widgets/TableView.h"

#include "engine/touch/Touch.h"
#include "src/widgets/TableViewCell.h"
#include "src/widgets/TableViewDataSource.h"
#include "src/widgets/TableViewDelegate.h"

#include <algorithm>
#include <cmath>

using engine::Size;
using engine::Touch;
using engine::Vec2;

namespace {
constexpr unsigned kNoRow = TableViewCell::kInvalidIndex;
// A finger that moves this far (points, vertically) is no longer pressing its row.
constexpr float kPressSlop = 10.0f;

bool byIndex(const TableViewCell* a, const TableViewCell* b)
{
    return a->getIdx() < b->getIdx();
}
} // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size)
{
    return create(dataSource, size, nullptr);
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size, engine::Node* container)
{
    auto* table = new TableView();
    table->initWithViewSize(size, container);
    table->autorelease();
    table->setDataSource(dataSource);
    table->updateContentSize();
    return table;
}

TableView::~TableView()
{
    for (TableViewCell* cell : cellsUsed_)
        cell->release();
    for (TableViewCell* cell : cellsFreed_)
        cell->release();
}

bool TableView::initWithViewSize(const Size& size, engine::Node* container)
{
    if (!ScrollView::initWithViewSize(size, container))
        return false;
    tableDelegate_ = nullptr;
    fillOrder_ = kFillTopDown;
    direction_ = kDirectionVertical;
    // Qualified because the table's own setDelegate takes a different delegate type and hides this
    // one.
    ScrollView::setDelegate(this);
    return true;
}

unsigned TableView::rowCount()
{
    return dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
}

Size TableView::cellSize()
{
    return dataSource_ ? dataSource_->cellSizeForTable(this) : Size();
}

void TableView::setVerticalFillOrder(int order)
{
    if (fillOrder_ == order)
        return;
    fillOrder_ = order;
    if (!cellsUsed_.empty())
        reloadData();
}

void TableView::reloadData()
{
    // The used list is emptied before any cell is reset or removed, so code reached from those
    // calls finds no half-cleared list.
    std::vector<TableViewCell*> used;
    used.swap(cellsUsed_);
    for (TableViewCell* cell : used) {
        // Ownership passes from the used to the freed cells.
        cellsFreed_.push_back(cell);
        cell->reset();
        if (container_ && cell->getParent() == container_)
            container_->removeChild(cell, true);
    }
    indices_.clear();
    updateContentSize();
    if (rowCount() > 0)
        scrollViewDidScroll(this);
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const
{
    if (!indices_.count(idx))
        return nullptr;
    // The binary search relies on cellsUsed_ being sorted by row, which addCellIfNecessary and
    // shiftCells maintain.
    auto it = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                               [](const TableViewCell* cell, unsigned i) { return cell->getIdx() < i; });
    return it != cellsUsed_.end() && (*it)->getIdx() == idx ? *it : nullptr;
}

TableViewCell* TableView::dequeueCell()
{
    if (cellsFreed_.empty())
        return nullptr;
    TableViewCell* cell = cellsFreed_.front();
    cellsFreed_.erase(cellsFreed_.begin());
    // The list's reference passes to the autorelease pool, so a caller that wants to keep the cell
    // must retain it; addCellIfNecessary does so for cells put back in use.
    cell->autorelease();
    return cell;
}

void TableView::updateCellAtIndex(unsigned idx)
{
    // Without a data source rowCount is 0, so this check also guards the dataSource_ call below.
    if (idx == kNoRow || idx >= rowCount())
        return;
    // The old cell is freed first, so the data source can dequeue it for the same row.
    if (TableViewCell* cell = cellAtIndex(idx))
        moveCellOutOfSight(cell);
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (!cell)
        return;
    // The index must be set before the cell is added, because the sorted insertion reads it.
    setIndexForCell(idx, cell);
    addCellIfNecessary(cell);
}

void TableView::insertCellAtIndex(unsigned idx)
{
    // The data source must already count the new row: appending to 5 rows means idx 5, which
    // passes only once it reports 6.
    if (idx == kNoRow || idx >= rowCount())
        return;
    // The new height first: top-down rows are placed from the container's top.
    updateContentSize();
    if (TableViewCell* cell = cellAtIndex(idx)) {
        auto at = std::find(cellsUsed_.begin(), cellsUsed_.end(), cell);
        // Makes room at idx: with cells for rows 3, 4 and 5, inserting at 4 renumbers the last two
        // to 5 and 6.
        shiftCells(static_cast<size_t>(at - cellsUsed_.begin()), +1);
    }
    if (TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx)) {
        setIndexForCell(idx, cell);
        addCellIfNecessary(cell);
    }
}

void TableView::removeCellAtIndex(unsigned idx)
{
    if (idx == kNoRow || idx >= rowCount())
        return;
    TableViewCell* cell = cellAtIndex(idx);
    if (!cell)
        return;
    // Taken before the cell leaves the list. Afterwards the same position holds the following row,
    // where the shift has to begin: removing 4 from 3, 4, 5 leaves 3, 5, and shifting from
    // position 1 gives 3, 4.
    auto at = static_cast<size_t>(std::find(cellsUsed_.begin(), cellsUsed_.end(), cell) - cellsUsed_.begin());
    moveCellOutOfSight(cell);
    shiftCells(at, -1);
}

void TableView::shiftCells(size_t first, int delta)
{
    for (size_t i = first; i < cellsUsed_.size(); ++i)
        setIndexForCell(static_cast<unsigned>(static_cast<int>(cellsUsed_[i]->getIdx()) + delta), cellsUsed_[i]);
    // Rebuilt as a whole, since the old and new row numbers overlap.
    indices_.clear();
    for (const TableViewCell* cell : cellsUsed_)
        indices_.insert(cell->getIdx());
}

float TableView::getCellTopPositionY(int idx) const
{
    // The data source callbacks take a non-const table, so the helpers that call them cannot be
    // const.
    auto* self = const_cast<TableView*>(this);
    const int below = static_cast<int>(self->rowCount()) - idx - 1;
    return static_cast<float>(below) * self->cellSize().height;
}

float TableView::getCellHeight() const
{
    return const_cast<TableView*>(this)->cellSize().height;
}

void TableView::scrollToCell(int idx)
{
    if (direction_ != kDirectionVertical || !container_)
        return;
    const float h = cellSize().height;
    double bottom = static_cast<double>(h) * idx;
    if (fillOrder_ == kFillTopDown)
        bottom = container_->getContentSize().height - bottom - h;
    // Puts the row's upper edge, bottom + h, at half the view's height. With 10 rows of 40 and a
    // view of 200, row 5 top-down has its bottom at 160, so y is 100 - 40 - 160 = -100.
    double y = viewSize_.height * 0.5 - h - bottom;
    // The outer max lets the minimum offset win over 0 when it is positive.
    y = std::max(static_cast<double>(minContainerOffset().y), std::min(0.0, y));
    setContentOffset(Vec2(0, static_cast<float>(y)));
}

// --- layout

void TableView::updateContentSize()
{
    const Size cell = cellSize();
    const auto count = static_cast<float>(rowCount());
    if (direction_ == kDirectionHorizontal)
        setContentSize(Size(cell.width * count, cell.height));
    else
        setContentSize(Size(cell.width, cell.height * count));
    // oldDirection_ starts at -1, so the first layout always sets a starting offset. Later calls
    // keep the user's position unless the direction has changed.
    if (direction_ != oldDirection_) {
        setContentOffset(direction_ == kDirectionHorizontal ? Vec2() : Vec2(0, minContainerOffset().y));
        oldDirection_ = direction_;
    }
}

Vec2 TableView::offsetFromIndex(unsigned idx)
{
    const Size cell = cellSize();
    Vec2 offset = direction_ == kDirectionHorizontal ? Vec2(cell.width * static_cast<float>(idx), 0)
                                                     : Vec2(0, cell.height * static_cast<float>(idx));
    // Container y grows upwards, so top-down rows are counted from the top: with 10 rows of 40,
    // row 2 lies at 400 - 80 - 40 = 280.
    if (fillOrder_ == kFillTopDown && container_)
        offset.y = container_->getContentSize().height - offset.y - cell.height;
    return offset;
}

unsigned TableView::indexFromOffset(Vec2 offset)
{
    const unsigned count = rowCount();
    // Also keeps count - 1 below from wrapping around.
    if (count == 0)
        return 0;
    const Size cell = cellSize();
    // Undoes offsetFromIndex, so top-down it expects a row's lower edge. Callers holding a real
    // point first take one cell height off it.
    if (fillOrder_ == kFillTopDown && container_)
        offset.y = container_->getContentSize().height - offset.y - cell.height;
    float index = direction_ == kDirectionHorizontal ? offset.x / cell.width : offset.y / cell.height;
    // Limited while still a float: a zero cell size gives an infinite or undefined quotient.
    index = std::max(0.0f, index);
    // An undefined quotient has already become 0, because std::max returns its first argument when
    // the comparison fails; an infinite one becomes the last row here.
    index = std::min(index, static_cast<float>(count - 1));
    return static_cast<unsigned>(index);
}

void TableView::setIndexForCell(unsigned idx, TableViewCell* cell)
{
    // With the anchor at the lower left corner, the position is the corner that offsetFromIndex
    // computes.
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

void TableView::addCellIfNecessary(TableViewCell* cell)
{
    if (container_ && cell->getParent() != container_)
        container_->addChild(cell);
    // The used list's own reference, separate from the container's, keeps the cell alive after
    // removeChild.
    cell->retain();
    cellsUsed_.insert(std::upper_bound(cellsUsed_.begin(), cellsUsed_.end(), cell, byIndex), cell);
    indices_.insert(cell->getIdx());
}

void TableView::moveCellOutOfSight(TableViewCell* cell)
{
    auto it = std::find(cellsUsed_.begin(), cellsUsed_.end(), cell);
    if (it == cellsUsed_.end())
        return;
    // The used cells' reference moves over to the freed cells.
    cellsUsed_.erase(it);
    cellsFreed_.push_back(cell);
    // The row is read before reset, so this does not depend on what reset does to the index.
    indices_.erase(cell->getIdx());
    cell->reset();
    if (container_ && cell->getParent() == container_)
        container_->removeChild(cell, true);
}

void TableView::scrollViewDidScroll(ScrollView* view)
{
    (void)view;
    const unsigned count = rowCount();
    if (count == 0 || !container_)
        return;
    // The view's height in the container's units: at scale 2, a view of 200 covers 100.
    const float visibleHeight = viewSize_.height / container_->getScaleY();
    const float cellHeight = cellSize().height;
    Vec2 offset = -getContentOffset();
    // Top-down, the first row is the one at the view's upper edge. With 10 rows of 40, a view of
    // 200 and a content offset of -100, y becomes 100 + 160 = 260, which gives row 2; taking 200
    // off leaves 60, which gives row 7.
    if (fillOrder_ == kFillTopDown)
        offset.y += visibleHeight - cellHeight;
    const unsigned first = indexFromOffset(offset);
    offset.y += fillOrder_ == kFillTopDown ? -visibleHeight : visibleHeight;
    offset.x += viewSize_.width / container_->getScaleX();
    const unsigned last = indexFromOffset(offset);

    // Cells are given up before new ones are requested, so the data source can reuse them at once.
    // The list is sorted, so checking its two ends is enough.
    while (!cellsUsed_.empty() && cellsUsed_.front()->getIdx() < first)
        moveCellOutOfSight(cellsUsed_.front());
    while (!cellsUsed_.empty() && cellsUsed_.back()->getIdx() > last && cellsUsed_.back()->getIdx() <= count - 1)
        moveCellOutOfSight(cellsUsed_.back());
    for (unsigned i = first; i <= last; ++i)
        if (!indices_.count(i))
            updateCellAtIndex(i);
    if (tableDelegate_)
        tableDelegate_->scrollViewDidScroll(this);
}

// --- touches

bool TableView::isClaimedByOtherLayer(Touch* touch) const
{
    return tableDelegate_ && tableDelegate_->isTouchBeProcessedByOtherLayer(touch);
}

void TableView::cancelTouchedRow()
{
    if (touchedRow_ != kNoRow) {
        if (TableViewCell* cell = cellAtIndex(touchedRow_); cell && tableDelegate_)
            tableDelegate_->tableCellTouchedCanceled(this, cell);
    }
    touchedRow_ = kNoRow;
}

bool TableView::onTouchBegan(Touch* touch)
{
    if (!isVisible() || isClaimedByOtherLayer(touch)) {
        forgetTouch(touch);
        return false;
    }
    if (!touchMoved_ && container_ && rowCount() > 0) {
        touchStartLocation_ = touch->getLocation();
        Vec2 point = container_->convertTouchToNodeSpace(touch);
        // Turns the point into the lower edge indexFromOffset expects: with 10 rows of 40, a touch
        // at 300 goes in as 260 and gives row 2, which spans 280 to 320.
        if (fillOrder_ == kFillTopDown)
            point.y -= cellSize().height;
        const unsigned row = indexFromOffset(point);
        if (TableViewCell* cell = cellAtIndex(row)) {
            if (tableDelegate_)
                tableDelegate_->tableCellTouchedBegan(this, cell);
            // The row number is kept instead of the cell, which may be given up or reused before
            // the touch ends.
            touchedRow_ = row;
        }
    }
    return ScrollView::onTouchBegan(touch);
}

void TableView::onTouchMoved(Touch* touch)
{
    if (!isVisible())
        return;
    if (!isClaimedByOtherLayer(touch)) {
        // Cancelling forgets the row, so the touch can no longer end as a click, even if the
        // finger returns.
        if (std::fabs(touch->getLocation().y - touchStartLocation_.y) > kPressSlop)
            cancelTouchedRow();
        ScrollView::onTouchMoved(touch);
        return;
    }
    // The claim is checked again in there, so as long as it holds the row gets no click and only
    // the scroll view sees the end. The row is then reported as cancelled.
    onTouchEnded(touch);
    cancelTouchedRow();
}

void TableView::onTouchEnded(Touch* touch)
{
    if (!isVisible())
        return;
    if (!isClaimedByOtherLayer(touch)) {
        if (touchedRow_ != kNoRow) {
            if (TableViewCell* cell = cellAtIndex(touchedRow_); cell && tableDelegate_)
                tableDelegate_->tableCellClicked(this, cell);
        }
        // Forgotten only after the click, and before the end callbacks go out to every row that
        // has a cell, not just the touched one.
        touchedRow_ = kNoRow;
        const unsigned count = rowCount();
        if (touches_.size() == 1 && tableDelegate_) {
            // Looked up afresh for each row: a callback may change the cells.
            for (unsigned i = 0; i < count; ++i)
                if (TableViewCell* cell = cellAtIndex(i))
                    tableDelegate_->tableCellTouchedEnd(this, cell);
        }
    }
    ScrollView::onTouchEnded(touch);
}

void TableView::onTouchCancelled(Touch* touch)
{
    // A hidden table or a claimed touch gets no cancel callback; the touch is merely dropped.
    if (isVisible() && !isClaimedByOtherLayer(touch)) {
        cancelTouchedRow();
        ScrollView::onTouchCancelled(touch);
        return;
    }
    forgetTouch(touch);
}
