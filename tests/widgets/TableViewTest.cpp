/*
 * Drives a table of equal rows through scrolling, touches, reloads and row changes, and compares
 * the rows that hold cells and the callbacks that arrive with worked-out lists. A recording data
 * source notes which rows the table asks for, and a recording delegate turns each row callback
 * into a short string such as "began3". Touches enter through the fixture's dispatcher, so hit
 * testing and the drag threshold run as in the game. Expected offsets follow from the content
 * height: 50 rows of 100 points in a 500 point window put the top of the list at 500 - 5000 =
 * -4500.
 */
#include "WidgetFixture.h"

#include "src/widgets/TableView.h"
#include "src/widgets/TableViewCell.h"
#include "src/widgets/TableViewDataSource.h"
#include "src/widgets/TableViewDelegate.h"

#include <string>
#include <vector>

namespace {

// Makes a new cell on every request and never calls dequeueCell(), so cells freed by scrolling
// stay with the table, where a test can fetch them.
class Rows : public TableViewDataSource {
public:
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(300, 100); }
    TableViewCell* tableCellAtIndex(TableView*, unsigned idx) override
    {
        asked.push_back(idx);
        return TableViewCell::create();
    }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    unsigned count = 50;
    std::vector<unsigned> asked;
};

class Recorder : public TableViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    void tableCellTouchedBegan(TableView*, TableViewCell* cell) override { add("began", cell); }
    void tableCellTouchedCanceled(TableView*, TableViewCell* cell) override { add("cancel", cell); }
    void tableCellClicked(TableView*, TableViewCell* cell) override { add("click", cell); }
    void tableCellTouchedEnd(TableView*, TableViewCell* cell) override { add("end", cell); }
    bool isTouchBeProcessedByOtherLayer(engine::Touch*) override { return otherLayer; }

    // Reads the index during the callback, while the cell still belongs to its row; a freed cell
    // has kInvalidIndex.
    void add(const char* what, TableViewCell* cell) { events.push_back(what + std::to_string(cell->getIdx())); }
    std::vector<std::string> events;
    int scrolls = 0;
    int zooms = 0;
    bool otherLayer = false;
};

// Both bounds are included: endsFor(0, 5) gives "end0" to "end5", the reports of all six rows that
// hold cells at the top of the list.
std::vector<std::string> endsFor(unsigned first, unsigned last)
{
    std::vector<std::string> ends;
    for (unsigned i = first; i <= last; ++i)
        ends.push_back("end" + std::to_string(i));
    return ends;
}

std::vector<std::string> join(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// 50 rows of 100 points in a view 300 x 500 at the origin, top-down: row r spans screen y
// 400 - 100 r .. 500 - 100 r while the list shows its top.
class TableViewTest : public WidgetFixture {
protected:
    // The table is given the addresses of rows_ and recorder_. As members of the test they outlive
    // TearDown, which ends the scene.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        table_ = TableView::create(&rows_, engine::Size(300, 500));
        table_->setDelegate(&recorder_);
        scene_->addChild(table_);
    }
    std::vector<unsigned> rowsWithCells() const
    {
        std::vector<unsigned> result;
        for (unsigned i = 0; i < rows_.count; ++i)
            if (table_->cellAtIndex(i))
                result.push_back(i);
        return result;
    }

    Rows rows_;
    Recorder recorder_;
    TableView* table_ = nullptr;
};

TEST_F(TableViewTest, CreationShowsTheTopRowsWithCells)
{
    EXPECT_EQ(table_->getContentOffset().y, -4500);
    // The window covers content y 4500 to 5000, and row 5 covers 4400 to 4500. A row that starts
    // exactly where the window ends still gets a cell, hence six rows and not five.
    EXPECT_EQ(rowsWithCells(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(rows_.asked, (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(table_->cellAtIndex(0)->getPositionY(), 4900);
    EXPECT_EQ(table_->cellAtIndex(0)->getParent(), table_->getContainer());
    // Despite its name the value is the row's lower edge: 5000 - 100 for row 0, and 0 for row 49.
    EXPECT_EQ(table_->getCellTopPositionY(0), 4900);
    EXPECT_EQ(table_->getCellTopPositionY(49), 0);
    EXPECT_EQ(table_->getCellHeight(), 100);
}

TEST_F(TableViewTest, ScrollingHandsRowsThatLeaveToTheFreedCells)
{
    EXPECT_EQ(table_->dequeueCell(), nullptr);
    // Shows content y 2750 to 3250. Row 17 covers 3200 to 3300 and row 22 covers 2700 to 2800, so
    // both are partly visible and none of the first six rows remains.
    table_->setContentOffset(engine::Vec2(0, -2750));
    EXPECT_EQ(rowsWithCells(), (std::vector<unsigned>{17, 18, 19, 20, 21, 22}));
    EXPECT_EQ(table_->getContainer()->getChildrenCount(), 6u);
    TableViewCell* freed = table_->dequeueCell();
    ASSERT_NE(freed, nullptr);
    EXPECT_EQ(freed->getIdx(), TableViewCell::kInvalidIndex);
    EXPECT_EQ(freed->getParent(), nullptr);
    EXPECT_GT(recorder_.scrolls, 0);
}

// The row's upper edge goes to the middle of the window. For row 20 that edge is at 5000 - 2000 =
// 3000, and 3000 - 250 gives the offset -2750. Row 0 would need -4750 and row 49 would need 150,
// so both are held at the ends, -4500 and 0.
TEST_F(TableViewTest, ScrollToCellCentresTheRowWithinTheListsEnds)
{
    const struct {
        int idx;
        float offsetY;
    } cases[] = {{20, -2750}, {0, -4500}, {49, 0}, {45, -250}};
    for (const auto& c : cases) {
        table_->scrollToCell(c.idx);
        EXPECT_EQ(table_->getContentOffset().y, c.offsetY) << c.idx;
        EXPECT_NE(table_->cellAtIndex(static_cast<unsigned>(c.idx)), nullptr) << c.idx;
    }
}

// Screen y 150 lies in row 3, which covers 100 to 200. The moves shift the list by 40 points at
// most, less than a row, so the same six rows hold cells when the touch ends and report it.
TEST_F(TableViewTest, TouchesBecomeRowCallbacks)
{
    const std::vector<std::string> visibleEnds = endsFor(0, 5);
    const struct {
        const char* name;
        std::vector<float> moves; // y of each move, x stays 100
        std::vector<std::string> events;
    } cases[] = {
        {"a tap clicks its row", {}, join({"began3", "click3"}, visibleEnds)},
        {"a small move still clicks, though it scrolls", {158}, join({"began3", "click3"}, visibleEnds)},
        {"a drag of more than 10 points cancels", {170, 190}, join({"began3", "cancel3"}, visibleEnds)},
    };
    for (const auto& c : cases) {
        table_->setContentOffset(engine::Vec2(0, -4500));
        recorder_.events.clear();
        began(100, 150);
        // Remembers the last move, so that the touch ends where the finger was and the end adds no
        // movement of its own.
        float y = 150;
        for (float move : c.moves)
            moved(100, y = move);
        ended(100, y);
        EXPECT_EQ(recorder_.events, c.events) << c.name;
        // Half a second of frames lets movement left over from the drag run out before the next
        // case sets its offset.
        for (int i = 0; i < 30; ++i)
            step(1.0f / 60.0f);
    }
}

TEST_F(TableViewTest, ACancelledTouchReportsItsRowOnly)
{
    began(100, 350);
    cancelled();
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"began1", "cancel1"}));
    EXPECT_EQ(table_->getTrackedTouchCount(), 0u);
}

TEST_F(TableViewTest, ATouchBesideTheViewReportsOnlyItsBeginning)
{
    // x 310 is beyond the view's width of 300, yet row 3 is reported because y alone picks it. No
    // click or end follows, and the next tap must work normally.
    began(310, 150);
    ended(310, 150);
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"began3"}));
    recorder_.events.clear();
    began(100, 450);
    ended(100, 450);
    EXPECT_EQ(recorder_.events, join({"began0", "click0"}, endsFor(0, 5)));
}

TEST_F(TableViewTest, TouchesForAnotherLayerAreLeftAlone)
{
    recorder_.otherLayer = true;
    began(100, 150);
    ended(100, 150);
    EXPECT_TRUE(recorder_.events.empty());
    EXPECT_EQ(table_->getTrackedTouchCount(), 0u);

    // Claimed by another layer in mid-touch: the table lets go and cancels the row.
    recorder_.otherLayer = false;
    began(100, 150);
    recorder_.otherLayer = true;
    // Two points are far below the drag threshold, so the cancel can come only from the delegate's
    // answer.
    moved(100, 152);
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"began3", "cancel3"}));
    EXPECT_EQ(table_->getTrackedTouchCount(), 0u);
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetAndFillOrderFlipsTheRows)
{
    rows_.count = 60;
    table_->reloadData();
    EXPECT_EQ(table_->getContentOffset().y, -4500);
    // The content is now 6000 high while the offset stays, so the window at 4500 to 5000 shows
    // rows further down: row 10 covers 4900 to 5000.
    EXPECT_EQ(rowsWithCells(), (std::vector<unsigned>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(table_->getContainer()->getChildrenCount(), 6u);

    table_->setContentOffset(engine::Vec2(0, 0));
    // Filling from the bottom puts row r at y 100 r, so at offset 0 row 0 sits at the lower edge
    // and row 5 begins where the window ends.
    table_->setVerticalFillOrder(TableView::kFillBottomUp);
    EXPECT_EQ(table_->getVerticalFillOrder(), TableView::kFillBottomUp);
    ASSERT_NE(table_->cellAtIndex(0), nullptr);
    EXPECT_EQ(table_->cellAtIndex(0)->getPositionY(), 0);
    EXPECT_EQ(rowsWithCells(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TableViewTest, InsertAndRemoveShiftTheRowsAfterThem)
{
    // The source has to report the new count first, because positions are worked out from it: with
    // 51 rows, row 3 lies at 5100 - 400 = 4700.
    rows_.count = 51;
    table_->insertCellAtIndex(2);
    // The old rows 2 to 5 keep their cells as rows 3 to 6, and the new row 2 makes seven. Removing
    // row 2 moves them back.
    EXPECT_EQ(rowsWithCells(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(table_->cellAtIndex(3)->getPositionY(), 5100 - 400);
    table_->removeCellAtIndex(2);
    EXPECT_EQ(rowsWithCells(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TableViewTest, AnEmptyTableNeverReportsAndATableWithoutDelegateTakesTouches)
{
    Rows none;
    none.count = 0;
    Recorder quiet;
    auto* empty = TableView::create(&none, engine::Size(300, 500));
    empty->setDelegate(&quiet);
    scene_->addChild(empty);
    // Neither the offset change nor the reload may reach the delegate or ask for a cell when the
    // count is 0.
    empty->setContentOffset(engine::Vec2(0, -10));
    empty->reloadData();
    EXPECT_EQ(quiet.scrolls, 0);
    EXPECT_TRUE(none.asked.empty());

    // The 50 point drag and the frames after it pass every place where the table would otherwise
    // call its delegate.
    table_->setDelegate(nullptr);
    began(100, 150);
    moved(100, 200);
    ended(100, 200);
    for (int i = 0; i < 30; ++i)
        step(1.0f / 60.0f);
    EXPECT_TRUE(recorder_.events.empty());
    EXPECT_EQ(empty->getTrackedTouchCount(), 0u);
}

} // namespace
