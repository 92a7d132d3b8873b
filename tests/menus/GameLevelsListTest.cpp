/*
 * Checks the level list by calling its row source and touch handler directly, then through the
 * table, scroll bar, lock banner and coins the scene builds itself. Row indices run one ahead of
 * level indices because row 0 is a spacer, so row 1 is level 0. Progress and scores are set before
 * the scene is made, and the banner test, which needs other progress, ends that scene and runs a
 * second one.
 */
#include "MenusFixture.h"

#include "engine/sprites/Sprite.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/menus/GameLevelCell.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/menus/GameLevelsDataSource.h"
#include "src/menus/GameLevelsViewDelegate.h"
#include "src/widgets/TableView.h"
#include "src/widgets/VerticalScrollBar.h"

namespace {

class GameLevelsListTest : public MenusFixture {
protected:
    // Progress 2 leaves levels 0 to 2 open, so rows 1 to 3 are unlocked and row 4 is locked. Level
    // 0 alone is given a score here, with three stars.
    void SetUp() override
    {
        MenusFixture::SetUp();
        setProgress(3, 2);
        LevelsScoreManager::sharedInstance()->addLevelScores(0, 1234, 1234, 3);
        scene_ = run<GameLevelSelectScene>(GameLevelSelectScene::scene());
    }
    GameLevelCell* row(GameLevelsDataSource& rows, unsigned idx)
    {
        return static_cast<GameLevelCell*>(rows.tableCellAtIndex(nullptr, idx));
    }

    // Lit stars lie above their slots.
    static int litStars(const GameLevelCell* cell)
    {
        int lit = 0;
        // A node at z-order 1 counts only while visible, so an unlit star may stay in the cell
        // hidden. A spacer has no nodes and gives 0.
        for (const engine::Node* node : cell->getNodes())
            lit += node->getZOrder() == 1 && node->isVisible() ? 1 : 0;
        return lit;
    }

    GameLevelSelectScene* scene_ = nullptr;
};

TEST_F(GameLevelsListTest, RowsFrameTheLevelsWithAnEmptyRowAtEachEnd)
{
    GameLevelsDataSource rows(scene_);
    const unsigned total = static_cast<unsigned>(game()->getTotalLevelsCount());
    ASSERT_EQ(rows.numberOfCellsInTableView(nullptr), total + 2);
    EXPECT_EQ(rows.cellSizeForTable(nullptr).height, scene_->getLevelCellHeight());
    struct Case {
        unsigned idx;
        GameLevelCellType type;
    };
    for (const Case& c :
         {Case{0, GameLevelCellTypeEmpty}, Case{1, GameLevelCellTypeUnlocked}, Case{3, GameLevelCellTypeUnlocked},
          Case{4, GameLevelCellTypeLocked}, Case{total + 1, GameLevelCellTypeEmpty}}) {
        GameLevelCell* cell = row(rows, c.idx);
        ASSERT_NE(cell, nullptr) << c.idx;
        EXPECT_EQ(cell->getCellType(), c.type) << c.idx;
        EXPECT_EQ(cell, row(rows, c.idx)) << "cached";
        // A level row must hold at least one node: the press test calls front() on the list
        // without checking it.
        EXPECT_EQ(cell->getNodes().empty(), c.type == GameLevelCellTypeEmpty) << c.idx;
    }
    EXPECT_EQ(litStars(row(rows, 1)), 3);
    // A level without a stored result shows no lit star.
    EXPECT_EQ(litStars(row(rows, 2)), 0);
}

TEST_F(GameLevelsListTest, PressShiftsLevelRowsAndOnlyAnUnlockedClickStartsALevel)
{
    GameLevelsDataSource rows(scene_);
    GameLevelsViewDelegate delegate(scene_);
    // Row 0 is a spacer and row 4 a locked level. The spacer ignores the press, the locked row
    // shifts and comes back, and neither click starts anything.
    for (unsigned idx : {0u, 4u}) {
        GameLevelCell* cell = row(rows, idx);
        delegate.tableCellTouchedBegan(nullptr, cell);
        EXPECT_EQ(cell->isShifted(), idx != 0) << idx;
        delegate.tableCellTouchedEnd(nullptr, cell);
        EXPECT_FALSE(cell->isShifted());
        delegate.tableCellClicked(nullptr, cell);
        EXPECT_TRUE(scene_->isTouchEnabledFlag()) << idx;
        EXPECT_FALSE(director()->hasPendingScene());
    }
    GameLevelCell* first = row(rows, 1);
    const engine::Vec2 before = first->getNodes().front()->getPosition();
    delegate.tableCellTouchedBegan(nullptr, first);
    // A second press without a release must not add up: the node ends 2 scaled points to the
    // right, not 4.
    delegate.tableCellTouchedBegan(nullptr, first);
    EXPECT_FLOAT_EQ(first->getNodes().front()->getPosition().x,
                    before.x + 2 * ScreenAdapter::sharedInstance()->getUiScale());
    delegate.tableCellTouchedCanceled(nullptr, first);
    EXPECT_FLOAT_EQ(first->getNodes().front()->getPosition().x, before.x);
    delegate.tableCellClicked(nullptr, first);
    EXPECT_FALSE(scene_->isTouchEnabledFlag());
    EXPECT_EQ(game()->getCurrentLevelIndex(), 0);
    // Touches are off now: the rows hear nothing more.
    delegate.tableCellTouchedBegan(nullptr, first);
    EXPECT_FALSE(first->isShifted());
}

TEST_F(GameLevelsListTest, TheListScrollsWithItsScrollBar)
{
    scene_->addLevelsTableView();
    scene_->addTopHalfTransparentCover();
    scene_->addScrollBar();
    TableView* table = scene_->getLevelsTableView();
    ASSERT_NE(table, nullptr);
    VerticalScrollBar* bar = scene_->getScrollBar();
    ASSERT_NE(bar, nullptr) << "the levels do not fit the window";
    EXPECT_LT(bar->getBarLength(), kHeight);
    EXPECT_EQ(scene_->getWorldLockBanner(), nullptr) << "the first world is not passed";
    const std::vector<float> top = bar->getVertices();
    ASSERT_FALSE(top.empty());

    // Half of the minimum offset is the middle of the scroll range, hence 0.5 with a little slack.
    table->setContentOffset(table->minContainerOffset() * 0.5f);
    EXPECT_NEAR(table->getPositionPercent(), 0.5f, 0.01f);
    EXPECT_NE(bar->getVertices(), top) << "the bar follows the list";
    // A row that comes into sight is the data source's cached row.
    TableViewCell* shown = table->cellAtIndex(table->getDataSource()->numberOfCellsInTableView(table) / 2);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, table->getDataSource()->tableCellAtIndex(table, shown->getIdx()));
}

TEST_F(GameLevelsListTest, APassedWorldWithoutTheStarsCarriesTheLockBanner)
{
    // The scene from SetUp was made with the old progress. Ending the director and draining the
    // pool lets it go before scene_ is pointed at the new one.
    director()->end();
    engine::AutoreleasePool::root().drain();
    // The whole first world played, not one star.
    setProgress(0, 11);
    scene_ = run<GameLevelSelectScene>(GameLevelSelectScene::scene());
    scene_->addLevelsTableView();
    engine::Sprite* banner = scene_->getWorldLockBanner();
    ASSERT_NE(banner, nullptr);
    TableView* table = scene_->getLevelsTableView();
    EXPECT_EQ(banner->getParent(), table->getContainer());
    // Levels 0 to 11 are the first world, so row 12 is its last level, and the banner is placed
    // one cell height above that row's top position.
    EXPECT_FLOAT_EQ(banner->getPositionY(), table->getCellTopPositionY(12) + scene_->getLevelCellHeight());
}

TEST_F(GameLevelsListTest, TheLastDroppedCoinStartsTheTappedLevel)
{
    scene_->setCoinDrop(engine::Vec2(10, 10), engine::Vec2(310, 10), 2);
    scene_->dropCoin();
    ASSERT_EQ(scene_->getCoinSprites().size(), static_cast<size_t>(GameLevelSelectScene::kDropCoinCount));
    // 300 points at 600 a second, the last coin 0.4 s after the first.
    steps(0.8f);
    EXPECT_TRUE(scene_->isTouchEnabledFlag()) << "the last coin is still in flight";
    // The last coin lands at 0.4 + 300 / 600 = 0.9 s, so 0.8 s was too early and 1.0 s is past it.
    steps(0.2f);
    EXPECT_FALSE(scene_->isTouchEnabledFlag());
    EXPECT_EQ(game()->getCurrentLevelIndex(), 2);
    // The scene still lists the coins after the landing, but they are out of the node tree.
    for (engine::Sprite* coin : scene_->getCoinSprites())
        EXPECT_EQ(coin->getParent(), nullptr);
}

} // namespace
