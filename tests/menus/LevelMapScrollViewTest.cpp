/*
 * Runs the level map inside a real scene and checks it from outside: way-point states, layout,
 * draw cost, touch handling and scrolling. A typical test sets the player's progress, calls
 * buildMap(), then sends touches or scroll requests and reads the map's getters and the reported
 * clicks. Progress, scores and world count go in before buildMap(), because nothing here refreshes
 * a map once it is built. Touch points come from onScreen(), which follows the current scroll
 * offset. The parameterised class at the end repeats the number-label checks in several window
 * sizes.
 */
#include "MenusFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/events/NotificationCenter.h"
#include "src/router/GameNotifications.h"
#include "src/menus/LevelMapScrollView.h"
#include "support/Ink.h"
#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"

#include <vector>

namespace {

constexpr float kTopMargin = 58.24f;

// Holds the map under test and every level its click callback has reported since the last clear.
// The static helpers read way points through their child nodes, so what is checked is what the
// sprites display and not the progress data behind them.
class LevelMapScrollViewTest : public MenusFixture {
protected:
    // Builds the map in a running scene, after `arrange` has set the player's progress.
    LevelMapScrollView* buildMap()
    {
        // Both texture sets are loaded before the map is created, since its sprites and the
        // shows() lookups take their frames from the shared cache by name.
        game()->loadCommonObjectsTextureToCache();
        game()->loadLevelSelectionSceneTextureToCache();
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        // map_ is a plain pointer that this fixture does not retain. It is good for as long as the
        // scene holds the map, and each further buildMap() overwrites it.
        map_ = LevelMapScrollView::create();
        map_->initialize(kTopMargin);
        map_->setCallbackWhenWayPointClicked([this](int level) { clicks_.push_back(level); });
        scene->addChild(map_);
        return map_;
    }

    // The way point's centre in window coordinates.
    engine::Vec2 onScreen(int level) const
    {
        // The level is used directly as an index with no range check, so it must be below the
        // way-point count. The rectangle is in container coordinates, and the conversion adds the
        // scroll offset; a point taken before a scroll is therefore stale after it.
        const LevelMapScrollView::WayPoint& w = map_->getWayPoints()[level];
        return map_->getContainer()->convertToWorldSpace(engine::Vec2((w.minX + w.maxX) / 2, (w.minY + w.maxY) / 2));
    }

    static bool shows(const engine::Node* node, const char* frame)
    {
        // A node that is not a sprite gives a null cast and counts as not showing the frame, which
        // lets countShowing() pass over labels among the children.
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::sharedInstance().spriteFrameByName(frame));
    }
    static int countShowing(const engine::Node* parent, const char* frame)
    {
        // Looks at direct children and no deeper, so a star or lock nested inside another child
        // would not be counted.
        int n = 0;
        for (const engine::Node* child : parent->getChildren())
            n += shows(child, frame) ? 1 : 0;
        return n;
    }
    static std::vector<std::string> labelsOf(const engine::Node* parent)
    {
        std::vector<std::string> texts;
        // Texts come back in child order, and a parent without labels gives an empty vector.
        // Comparing the whole vector thus also proves that there is no extra label.
        for (const engine::Node* child : parent->getChildren())
            if (auto* label = dynamic_cast<const engine::LabelBMFont*>(child))
                texts.push_back(label->getString());
        return texts;
    }

    // Null until buildMap() has run, so the helpers that read it must come later.
    LevelMapScrollView* map_ = nullptr;
    // Levels in the order they were reported, zero-based.
    std::vector<int> clicks_;
};

TEST_F(LevelMapScrollViewTest, WayPointStatesFollowProgressAndStoredScores)
{
    setProgress(30, 12);
    game();
    // Level 0 gets three stars, level 1 two, and level 2 a stored score with none. Level 3 is left
    // without a score, to show that it looks the same as level 2.
    LevelsScoreManager::sharedInstance()->addLevelScores(0, 100, 200, 3);
    LevelsScoreManager::sharedInstance()->addLevelScores(1, 100, 200, 2);
    LevelsScoreManager::sharedInstance()->addLevelScores(2, 100, 200, 0);
    buildMap();
    ASSERT_EQ(map_->getWayPoints().size(), 36u * 11u);

    // One expected way point: `lit` is the number of yellow stars. The rows take in both sides of
    // the lock boundary, the first level of the third world (22 = 2 * 11) and the very last level
    // (36 * 11 - 1 = 395).
    struct Row {
        int level;
        bool locked;
        int lit;
    };
    // 30 stars open world 1; level 12 is the last unlocked one, so 13 and on stay locked.
    const Row rows[] = {{0, false, 3},  {1, false, 2}, {2, false, 0}, {3, false, 0},
                        {12, false, 0}, {13, true, 0}, {22, true, 0}, {395, true, 0}};
    for (const Row& row : rows) {
        const LevelMapScrollView::WayPoint& w = map_->getWayPoints()[row.level];
        EXPECT_EQ(w.level, row.level);
        EXPECT_EQ(shows(w.sprite, "LevelMapWayPointRed.png"), row.locked) << row.level;
        EXPECT_EQ(countShowing(w.sprite, "LevelMapWayPointLock.png"), row.locked ? 1 : 0) << row.level;
        EXPECT_EQ(countShowing(w.sprite, "LevelMapWayPointStarYellow.png"), row.lit) << row.level;
        // An unlocked way point has three stars in all, so level 1 with two yellow ones needs 3 -
        // 2 = 1 gray. A locked one has a lock in place of stars, hence zero of both colours.
        EXPECT_EQ(countShowing(w.sprite, "LevelMapWayPointStarGray.png"), row.locked ? 0 : 3 - row.lit) << row.level;
        // Levels count from 0 but are shown from 1, so level 395 must read "396".
        EXPECT_EQ(labelsOf(w.sprite), std::vector<std::string>{std::to_string(row.level + 1)});
    }
}

TEST_F(LevelMapScrollViewTest, NewPlayerMapReachesJustAboveTheFirstRibbon)
{
    setProgress(0, 0);
    buildMap();
    const float w = kWidth;
    // Multiplied in double and narrowed once. For a width of 320 the world is 740.8 high, and the
    // content adds the top margin and a strip of 0.1 * 320 = 32 above it.
    const float worldHeight = static_cast<float>(2.315 * w);
    EXPECT_FLOAT_EQ(map_->getContentSize().height, worldHeight + kTopMargin + 0.1f * w);
    engine::LayerColor* ribbon = map_->getRibbon();
    EXPECT_FLOAT_EQ(ribbon->getPositionY(), worldHeight - 0.1f * w);
    // The inner band, then the message, the star and two locks.
    std::vector<std::string> texts = labelsOf(ribbon);
    ASSERT_EQ(texts.size(), 1u);
    // The run of spaces inside the message is part of the comparison, so changing the gap fails
    // here.
    EXPECT_EQ(texts[0], "Collect 23 more      to continue.");
    EXPECT_EQ(countShowing(ribbon, "YellowStar.png"), 1);
    EXPECT_EQ(countShowing(ribbon, "LevelMapWayPointLock.png"), 2);
    // Level 0 is the last played: the map rests at its bottom.
    EXPECT_FLOAT_EQ(map_->getContentOffset().y, 0.0f);
}

TEST_F(LevelMapScrollViewTest, AllWorldsUnlockedSayNewLevelsAreComing)
{
    setProgress(1101, 395);
    buildMap();
    // With no further world to open there is nothing to collect, so the ribbon keeps one message
    // and loses both the star and the locks.
    EXPECT_EQ(labelsOf(map_->getRibbon()), std::vector<std::string>{"New levels coming soon..."});
    EXPECT_EQ(countShowing(map_->getRibbon(), "YellowStar.png"), 0);
    EXPECT_EQ(countShowing(map_->getRibbon(), "LevelMapWayPointLock.png"), 0);
}

TEST_F(LevelMapScrollViewTest, StonesAndDecorationsShareOneBatchPastItsFirstCapacity)
{
    buildMap();
    const std::vector<engine::Sprite*>& stones = map_->getStepStones();
    ASSERT_EQ(stones.size(), 36u * 24u);
    // 864 stones, three decorations in world 0 and two in every other world... and the second
    // way point of world 0 has both.
    const size_t decorations = 6 + 35 * 5;
    // 864 + 181 = 1045 children, which is more than the 1024 checked next. Way-point sprites are
    // not part of this sum.
    EXPECT_EQ(map_->getBatchNode()->getChildrenCount(), stones.size() + decorations);
    EXPECT_GT(map_->getBatchNode()->getChildrenCount(), 1024u);
    for (engine::Sprite* stone : stones)
        EXPECT_EQ(stone->getParent(), map_->getBatchNode());

    // The zig-zag restarts at 0.15 W in every world; way-point stones are hidden.
    const float xs[] = {0.15f, 0.325f, 0.5f, 0.675f, 0.85f, 0.675f, 0.5f, 0.325f, 0.15f, 0.325f};
    for (int world : {0, 1, 35})
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(stones[world * 24 + i]->getPositionX(), xs[i] * kWidth, 1e-3) << world << " " << i;
    // Way points sit on the even stones 0 to 20, which gives the 11 of a world. The 13 others stay
    // visible: the odd ones and the last, 22, that has no way point.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(stones[24 + i]->isVisible(), i % 2 == 1 || i > 20) << i;
}

// Only what the window shows is drawn, in a few calls: the frame's cost does not grow with the
// 396 way points and their stones, numbers, locks and stars.
TEST_F(LevelMapScrollViewTest, AFrameDrawsOnlyTheVisibleWayPointsInAFewCalls)
{
    ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
    setProgress(1000, 395);
    buildMap();
    size_t nodes = 0;
    // Depth-first walk with an explicit stack, counting the map itself too. The node pointer is
    // copied out before pop_back(), so growing the vector with the children cannot disturb it.
    std::vector<const engine::Node*> walk{map_};
    while (!walk.empty()) {
        const engine::Node* node = walk.back();
        walk.pop_back();
        ++nodes;
        walk.insert(walk.end(), node->getChildren().begin(), node->getChildren().end());
    }
    for (int frame = 0; frame < 2; ++frame) {
        director()->stepFrame(1.0f / 60.0f, true);
    }
    // The counters describe the last frame alone, so these limits apply to the second of the two
    // frames.
    EXPECT_LE(engine::Renderer::sharedInstance().getLastFrameDrawCalls(), 10u);
    EXPECT_LT(engine::Renderer::sharedInstance().getLastFrameQuads(), nodes / 10) << nodes << " nodes";
}

// A map of 3 worlds and one of 36 draw the same: what lies outside the window never reaches the
// renderer, so a frame's cost does not grow with the number of worlds.
TEST_F(LevelMapScrollViewTest, AFrameOfThreeWorldsDrawsWhatOneOfThirtySixDraws)
{
    ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
    struct Progress {
        int stars, lastUnlocked;
    };
    // A new player's map, and one with every world open, both resting at the first level.
    for (const Progress& progress : {Progress{0, 0}, Progress{1101, 32}}) {
        setProgress(progress.stars, progress.lastUnlocked);
        unsigned calls[2] = {};
        size_t quads[2] = {};
        size_t wayPoints[2] = {};
        const int worlds[2] = {3, 36};
        for (int i = 0; i < 2; ++i) {
            // The world count decides how many way points get built, so it has to be set before
            // buildMap().
            game()->setWorldCount(worlds[i]);
            buildMap();
            for (int frame = 0; frame < 2; ++frame)
                director()->stepFrame(1.0f / 60.0f, true);
            calls[i] = engine::Renderer::sharedInstance().getLastFrameDrawCalls();
            quads[i] = engine::Renderer::sharedInstance().getLastFrameQuads();
            wayPoints[i] = map_->getWayPoints().size();
            // Counters and way points are read before this point. Ending the director and draining
            // the pool lets the old scene go before the next one is built, and map_ must not be
            // used again until buildMap() replaces it.
            director()->end();
            engine::AutoreleasePool::root().drain();
        }
        EXPECT_EQ(wayPoints[0], 3u * 11u);
        EXPECT_EQ(wayPoints[1], 36u * 11u);
        EXPECT_EQ(calls[0], calls[1]) << progress.stars << " stars";
        EXPECT_EQ(quads[0], quads[1]) << progress.stars << " stars";
        // Guards the comparison above: two empty frames would also be equal.
        EXPECT_GT(quads[0], 0u);
    }
}

TEST_F(LevelMapScrollViewTest, PressMovesUpToTenPointsStillClick)
{
    setProgress(30, 12);
    buildMap();
    struct Row {
        float dx, dy;
        bool clicks;
    };
    // The limit is inclusive at 10 in both vertical directions, and 10.5 already turns the press
    // into a drag. A sideways move of 40 still clicks, because horizontal distance is not held
    // against the press.
    const Row rows[] = {{0, 10.0f, true}, {0, -10.0f, true}, {0, 10.5f, false}, {40.0f, 0, true}};
    for (const Row& row : rows) {
        clicks_.clear();
        const engine::Vec2 p = onScreen(1);
        touches()->touchBegan(0, p);
        touches()->touchMoved(0, p + engine::Vec2(row.dx, row.dy));
        touches()->touchEnded(0, p + engine::Vec2(row.dx, row.dy));
        EXPECT_EQ(clicks_, row.clicks ? std::vector<int>{1} : std::vector<int>{}) << row.dx << " " << row.dy;
        // Lets any scroll settle and returns to the bottom, so that each row starts from the same
        // offset and none inherits the drag of the one before.
        steps(0.5f);
        map_->scrollToWayPoint(0);
    }
}

TEST_F(LevelMapScrollViewTest, PressShrinksOnlyUnlockedWayPointsButReleaseReportsAny)
{
    setProgress(0, 0);
    buildMap();
    // With progress 0, 0 level 0 is open and level 1 is the first locked one.
    const LevelMapScrollView::WayPoint& open = map_->getWayPoints()[0];
    const LevelMapScrollView::WayPoint& locked = map_->getWayPoints()[1];

    touches()->touchBegan(0, onScreen(0));
    EXPECT_FLOAT_EQ(open.sprite->getScale(), 0.9f * open.baseScale);
    touches()->touchEnded(0, onScreen(0));
    EXPECT_FLOAT_EQ(open.sprite->getScale(), open.baseScale);

    touches()->touchBegan(1, onScreen(1));
    EXPECT_FLOAT_EQ(locked.sprite->getScale(), locked.baseScale);
    touches()->touchEnded(1, onScreen(1));
    // The locked level is reported as well: the map does not filter by lock state, so the receiver
    // of the callback has to expect levels that cannot be played yet.
    EXPECT_EQ(clicks_, (std::vector<int>{0, 1}));
}

TEST_F(LevelMapScrollViewTest, RectangleEdgesCountAsInside)
{
    buildMap();
    const LevelMapScrollView::WayPoint& w = map_->getWayPoints()[5];
    // Takes container coordinates, the same space as minX to maxY. Both opposite corners belong to
    // the way point, and -1 is the answer when none is hit.
    EXPECT_EQ(map_->getTouchedWaypointIndex(engine::Vec2(w.minX, w.minY)), 5);
    EXPECT_EQ(map_->getTouchedWaypointIndex(engine::Vec2(w.maxX, w.maxY)), 5);
    EXPECT_EQ(map_->getTouchedWaypointIndex(engine::Vec2(w.maxX + 0.01f, w.maxY)), -1);
}

TEST_F(LevelMapScrollViewTest, DragScrollsAndCancelEndsTheDragWithoutAClick)
{
    setProgress(30, 12);
    buildMap();
    // Offsets run from this negative minimum, with the top of the map in view, up to 0 at its
    // bottom. Were the minimum not below zero, the map would fit the window and there would be
    // nothing to scroll.
    ASSERT_LT(map_->minContainerOffset().y, 0.0f);
    const engine::Vec2 start = onScreen(1);
    touches()->touchBegan(0, start);
    // Each move is an absolute point, 150 px above the start by the end. That is well past the 10
    // px limit, so the press on level 1 is given up and pressed way point becomes -1.
    for (int i = 1; i <= 10; ++i)
        touches()->touchMoved(0, start + engine::Vec2(0, 15.0f * i));
    EXPECT_TRUE(map_->isTouchMoved());
    EXPECT_GT(map_->getContentOffset().y, 0.0f);
    EXPECT_EQ(map_->getPressedWayPoint(), -1);
    touches()->touchCancelled(0);
    EXPECT_TRUE(clicks_.empty());
    EXPECT_FALSE(map_->isDragging());
    EXPECT_EQ(map_->getTrackedTouchCount(), 0u);
    steps(1.0f);
    // Dragged past the bottom, it springs back, and a new press works again.
    EXPECT_FLOAT_EQ(map_->getContentOffset().y, 0.0f);
    tap(onScreen(0).x, onScreen(0).y);
    EXPECT_EQ(clicks_, std::vector<int>{0});
}

TEST_F(LevelMapScrollViewTest, DownwardDragRevealsHigherWorlds)
{
    setProgress(1101, 395);
    buildMap();
    const engine::Vec2 start(160, 300);
    touches()->touchBegan(0, start);
    for (int i = 1; i <= 10; ++i)
        touches()->touchMoved(0, start + engine::Vec2(0, -20.0f * i));
    touches()->touchEnded(0, start + engine::Vec2(0, -200));
    steps(1.0f);
    // The finger travels 200 px down; the bound of 150 leaves some slack for the start of the drag
    // and for what follows the release.
    EXPECT_LT(map_->getContentOffset().y, -150.0f);
    EXPECT_GE(map_->getContentOffset().y, map_->minContainerOffset().y);
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(LevelMapScrollViewTest, FocusLossDropsTrackedTouches)
{
    buildMap();
    touches()->touchBegan(0, engine::Vec2(160, 200));
    ASSERT_EQ(map_->getTrackedTouchCount(), 1u);
    // Posted in place of a touch end. The touch has to be forgotten at once, without a frame in
    // between, or the map would go on waiting for a finger whose release may never arrive.
    engine::NotificationCenter::sharedInstance()->postNotification(GameNotifications::kAppWillResignActive);
    EXPECT_EQ(map_->getTrackedTouchCount(), 0u);
    EXPECT_FALSE(map_->isDragging());
}

TEST_F(LevelMapScrollViewTest, ScrollToWayPointClampsAndIgnoresUnknownLevels)
{
    setProgress(1101, 395);
    buildMap();
    const float minY = map_->minContainerOffset().y;
    map_->scrollToWayPoint(0);
    EXPECT_FLOAT_EQ(map_->getContentOffset().y, 0.0f);
    // Centring the first or last level would show space beyond the map, so the offset stops at 0
    // or at minY. Level 100 is far from both ends and can be centred exactly.
    map_->scrollToWayPoint(395);
    EXPECT_FLOAT_EQ(map_->getContentOffset().y, minY);
    map_->scrollToWayPoint(100);
    const float middle = map_->getContentOffset().y;
    EXPECT_NEAR(onScreen(100).y, kHeight / 2, 0.01f);
    // Valid levels are 0 to 395; the values just outside on either side must leave the offset
    // where it was.
    map_->scrollToWayPoint(396);
    map_->scrollToWayPoint(-1);
    EXPECT_FLOAT_EQ(map_->getContentOffset().y, middle);
}

TEST_F(LevelMapScrollViewTest, MapOpensAtTheLastPlayedLevel)
{
    setProgress(1101, 395);
    // Saved before the map is built, as the map picks its opening position from it without any
    // scroll call here. Level 200 is far enough from both ends not to be clamped.
    settings()->saveLastPlayedLevelIndex(200);
    buildMap();
    EXPECT_NEAR(onScreen(200).y, kHeight / 2, 0.01f);
}

// The level numbers in windows of several widths: tall enough to read, inside their way point and
// clear of its stars or lock.
class LevelMapNumbersTest : public LevelMapScrollViewTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // Overrides the fixture's window size, so the whole map is laid out for the size under test.
    engine::Size windowSize() const override { return GetParam(); }
};

TEST_P(LevelMapNumbersTest, NumbersAreReadableAndClearOfTheStarsAndLocks)
{
    setProgress(60, 20);
    LevelsScoreManager::sharedInstance()->addLevelScores(0, 100, 200, 3);
    LevelsScoreManager::sharedInstance()->addLevelScores(1, 100, 200, 1);
    buildMap();
    // Covers three, one and no stars, the last unlocked level 20 and the locked 21, and labels of
    // one, two and three digits: "1", "10", "99" and "396".
    for (int level : {0, 1, 2, 9, 20, 21, 98, 395}) {
        const engine::Sprite* wayPoint = map_->getWayPoints()[level].sprite;
        const std::vector<layout::Text> texts = layout::visibleTexts(wayPoint);
        ASSERT_EQ(texts.size(), 1u) << level;
        const engine::Rect number = texts[0].box;
        EXPECT_EQ(texts[0].text, std::to_string(level + 1));
        EXPECT_GE(number.size.height, 12.0f) << level;
        const engine::Rect box = layout::worldBox(wayPoint);
        // Both boxes are aligned to the axes, so two opposite corners inside mean the whole number
        // is inside.
        EXPECT_TRUE(box.containsPoint(number.origin) &&
                    box.containsPoint(engine::Vec2(number.getMaxX(), number.getMaxY())))
            << level;
        for (const engine::Node* child : wayPoint->getChildren()) {
            if (dynamic_cast<const engine::LabelBMFont*>(child) == nullptr) {
                EXPECT_FALSE(layout::worldBox(child).intersectsRect(number)) << level;
            }
        }
    }
    // Drawn in the game's window, each number's digits read at 12 px wherever the map scrolls them.
    if (GetParam().width == 540 && GetParam().height == 960) {
        ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
        auto white = [](const engine::Color4B& c) { return c.r > 225 && c.g > 225 && c.b > 225; };
        for (int level : {0, 1, 9, 20, 21}) {
            // Brings the way point into the window before its digits are measured in the drawn
            // picture.
            map_->scrollToWayPoint(level);
            engine::Node* number = nullptr;
            for (engine::Node* child : map_->getWayPoints()[level].sprite->getChildren())
                if (dynamic_cast<engine::LabelBMFont*>(child) != nullptr)
                    number = child;
            ASSERT_NE(number, nullptr) << level;
            EXPECT_GE(ink::lowestFillHeight(map_->getContainer(), number, white), 12) << level;
        }
    }
    // Where the way points are large enough the number is as the map has always drawn it.
    if (GetParam().width >= 768) {
        const engine::Sprite* wayPoint = map_->getWayPoints()[0].sprite;
        for (const engine::Node* child : wayPoint->getChildren()) {
            if (dynamic_cast<const engine::LabelBMFont*>(child) == nullptr)
                continue;
            EXPECT_FLOAT_EQ(child->getScale(), 0.4f);
            // The bounding box is in the way point's own coordinates, so it is compared with the
            // content size and needs no scaling: centred across, at 60 % of the height.
            const engine::Rect box = child->boundingBox();
            EXPECT_NEAR(box.getMidY(), 0.6f * wayPoint->getContentSize().height, 0.01f);
            EXPECT_NEAR(box.getMidX(), 0.5f * wayPoint->getContentSize().width, 0.01f);
        }
    }
}

// Every size runs the layout loop; 540 x 960 adds the drawn check and 768 x 1024 the fixed scale
// and position.
INSTANTIATE_TEST_SUITE_P(Windows, LevelMapNumbersTest,
                         ::testing::Values(engine::Size(540, 960), engine::Size(360, 780), engine::Size(320, 480),
                                           engine::Size(768, 1024)));

} // namespace
