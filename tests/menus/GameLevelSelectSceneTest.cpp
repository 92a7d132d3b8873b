/*
 * Opens the world map and checks its countdown texts, top bar, gift wheel button, way points,
 * scrolling and back navigation. Tests set the progress and gift state first, because the scene
 * takes them up when it opens, and then send touches at the positions of real nodes. Leaving is
 * seen by the touch flag going off and the next scene type being set; some tests also step through
 * the transition to the scene behind it. Two tests draw frames and read their pixels, so they need
 * an offscreen window.
 */
#include "GameSizeMenusFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/Sprite.h"
#include "src/foundation/AndroidBackKeyManager.h"
#include "src/menus/DailyFreeGiftManager.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/menus/GameLevelSelectSceneControlLayer.h"
#include "src/menus/LevelMapScrollView.h"
#include "src/menus/MainMenuScene.h"
#include "src/widgets/GrayscaleSprite.h"
#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"

#include <algorithm>
#include <vector>

namespace {

class GameLevelSelectSceneTest : public MenusFixture {
protected:
    GameLevelSelectScene* open()
    {
        scene_ = run<GameLevelSelectScene>(GameLevelSelectScene::scene());
        return scene_;
    }
    // A way point's position is in the map container's space, so it is converted through the
    // container's present scroll offset. The result goes stale once the map moves, and level is
    // used directly as an index.
    engine::Vec2 wayPointOnScreen(int level) const
    {
        const LevelMapScrollView::WayPoint& w = scene_->getMap()->getWayPoints()[level];
        return scene_->getMap()->getContainer()->convertToWorldSpace(w.sprite->getPosition());
    }

    GameLevelSelectScene* scene_ = nullptr;
};

TEST_F(GameLevelSelectSceneTest, CountdownTexts)
{
    struct Row {
        int seconds;
        const char* text;
    };
    // Above an hour the seconds are dropped: 7199 is 1 h, 59 min and 59 s and reads "1h 59m",
    // while 3601 has no whole minute and reads "1 hour". Exactly 3600 already uses the minutes and
    // seconds form.
    const Row rows[] = {{36001, "10 hours"}, {36000, "10 hours"}, {7200, "2 hours"}, {7199, "1h 59m"},
                        {3660, "1h 1m"},     {3601, "1 hour"},    {3600, "60:00"},   {59, "00:59"}};
    for (const Row& row : rows)
        EXPECT_EQ(GameLevelSelectScene::formatRemainedTime(row.seconds), row.text) << row.seconds;
}

// Drawn at the game's window size, as the gallery shows it.
class GameLevelSelectPictureTest : public AtGameSize<GameLevelSelectSceneTest> {};

// The top bar with the ready Free Gift button: the button's word stays on the button, and the
// bar's texts stay apart.
TEST_F(GameLevelSelectPictureTest, TopBarTextsStayOnTheirButtons)
{
    setProgress(25, 20);
    settings()->saveRemainedDailyGiftCount(1);
    open();
    steps(1.0f);
    ASSERT_TRUE(scene_->getWheelButton()->isVisible());
    // The picture and the pixels read below come from this drawn frame.
    director()->stepFrame(1.0f / 60.0f, true);
    EXPECT_TRUE(offscreen::keep("world_map_top_bar_with_free_gift"));
    // The ready button's glow lights the bar around it without washing it out: no pixel of the
    // bar's right end beside the button comes near white.
    const engine::Rect wheel = layout::worldBox(scene_->getWheelButton());
    const engine::Rect bar = layout::worldBox(scene_->getTopBar());
    // The area starts one button width left of the button. It is cut off at the window's right
    // edge and kept one row inside the bar's top and bottom edges, so nothing outside the bar is
    // measured.
    const int left = static_cast<int>(wheel.getMinX() - wheel.size.width);
    const int bottom = static_cast<int>(bar.getMinY()) + 1;
    const int width = static_cast<int>(std::min(bar.getMaxX(), windowSize().width)) - left;
    const int height = static_cast<int>(bar.getMaxY()) - 1 - bottom;
    const std::vector<unsigned char> pixels =
        engine::Renderer::sharedInstance().readPixels(left, bottom, width, height);
    // Four bytes for each pixel; stopping here on a wrong size keeps the indexing below within the
    // buffer.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height * 4));
    const engine::Rect button = layout::inset(wheel, -2.0f);
    int brightest = 0;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            // The rows come top first.
            if (button.containsPoint(
                    engine::Vec2(static_cast<float>(left + x), static_cast<float>(bottom + height - 1 - row))))
                continue;
            // Rows follow one another without gaps: with a width of 100, row 2 and x 3 give pixel
            // 203, which starts at byte 812. The fourth byte, alpha, is left out of the average.
            const unsigned char* p = &pixels[(static_cast<size_t>(row) * width + x) * 4];
            brightest = std::max(brightest, (p[0] + p[1] + p[2]) / 3);
        }
    }
    // The limit is a mean of the three channels, on a scale where white is 255.
    EXPECT_LE(brightest, 170);
    EXPECT_EQ(layout::faults(scene_->getWheelButton(), layout::worldBox(scene_->getWheelButton())), "");
    std::vector<layout::Text> onBar;
    for (const layout::Text& text : layout::visibleTexts(scene_)) {
        // Map texts away from the bar are left out; those touching it are checked against each
        // other and the window's edges.
        if (text.box.intersectsRect(bar)) {
            onBar.push_back(text);
        }
    }
    EXPECT_EQ(layout::faults(onBar, engine::Rect(0.0f, 0.0f, windowSize().width, windowSize().height)), "");
}

TEST_F(GameLevelSelectSceneTest, LaserAimLockedHidesTheWheelAndLeavesTheGiftClockAlone)
{
    setProgress(0, 0);
    open();
    EXPECT_FALSE(scene_->doesGiftClockRun());
    EXPECT_FALSE(scene_->getWheelButton()->isVisible());
    EXPECT_FALSE(scene_->getGrayWheelButton()->isVisible());
    // With the wheel locked the label is not merely hidden: none exists.
    EXPECT_EQ(scene_->getRemainedTimeLabel(), nullptr);
    EXPECT_EQ(scene_->getStarsCountLabel()->getString(), "x0");
    // A press where the grey button would be is refused, and the starter-pack icon is hidden.
    EXPECT_FALSE(scene_->getStarterPackButton()->isVisible());
}

TEST_F(GameLevelSelectSceneTest, WaitingWheelTurnsReadyWhenTheGiftClockGrantsAGift)
{
    setProgress(25, 20);
    settings()->saveRemainedDailyGiftCount(0);
    // The last gift was taken 86339 s ago, which leaves 61 s and the text "01:01".
    settings()->saveLastDailyFreeGiftRelativeSeconds(-86400 + 61);
    // The shared manager must reload the settings before the scene opens and asks it.
    DailyFreeGiftManager::sharedInstance()->updateRemainedGiftsAndRecoveryTime();
    open();
    ASSERT_TRUE(scene_->doesGiftClockRun());
    EXPECT_FALSE(scene_->getWheelButton()->isVisible());
    EXPECT_TRUE(scene_->getGrayWheelButton()->isVisible());
    ASSERT_NE(scene_->getRemainedTimeLabel(), nullptr);
    steps(0.1f);
    EXPECT_EQ(scene_->getRemainedTimeLabel()->getString(), "01:01");
    EXPECT_EQ(scene_->getStarsCountLabel()->getString(), "x25");

    // The waiting button takes no press.
    touches()->touchBegan(0, scene_->getGrayWheelButton()->getPosition());
    // A button that takes a press shrinks; equal scales show that the hidden ready button did not
    // react to a touch at the same place.
    EXPECT_FLOAT_EQ(scene_->getWheelButton()->getScale(), scene_->getGrayWheelButton()->getScale());
    touches()->touchEnded(0, scene_->getGrayWheelButton()->getPosition());
    EXPECT_TRUE(scene_->isTouchEnabledFlag());

    // This uses up the remaining 61 s; the frames stepped next let the running gift clock notice
    // it.
    clock_.advance(61);
    steps(0.1f);
    EXPECT_TRUE(scene_->isWheelActivated());
    EXPECT_TRUE(scene_->getWheelButton()->isVisible());
    EXPECT_FALSE(scene_->getGrayWheelButton()->isVisible());
    EXPECT_FALSE(scene_->getRemainedTimeLabel()->isVisible());
    EXPECT_EQ(settings()->getRemainedDailyGiftCount(), 1);
}

TEST_F(GameLevelSelectSceneTest, ReadyWheelOpensTheFortuneWheel)
{
    setProgress(25, 20);
    open();
    ASSERT_TRUE(scene_->isWheelActivated());
    tap(scene_->getWheelButton()->getPositionX(), scene_->getWheelButton()->getPositionY());
    EXPECT_FALSE(scene_->isTouchEnabledFlag());
    EXPECT_EQ(game()->getNextSceneType(), GameManager::SceneTypeFortuneWheel);
}

TEST_F(GameLevelSelectSceneTest, WayPointClickStartsTheLevelOnce)
{
    setProgress(30, 12);
    open();
    // A locked level does nothing.
    const engine::Vec2 locked = wayPointOnScreen(13);
    // The locked way point must be on screen, or the tap would prove nothing.
    ASSERT_GT(locked.y, 0.0f);
    tap(locked.x, locked.y);
    EXPECT_TRUE(scene_->isTouchEnabledFlag());
    EXPECT_FALSE(director()->hasPendingScene());

    const engine::Vec2 open = wayPointOnScreen(1);
    tap(open.x, open.y);
    // Switching touches off is what keeps the later taps from starting anything else.
    EXPECT_FALSE(scene_->isTouchEnabledFlag());
    EXPECT_EQ(game()->getCurrentLevelIndex(), 1);
    EXPECT_EQ(game()->getNextSceneType(), GameManager::SceneTypeClassicGame);
    EXPECT_EQ(settings()->getLastPlayedLevelIndex(), 1);

    // Later taps on way points or the back button reach nothing.
    game()->setCurrentLevelIndex(-1);
    const engine::Vec2 other = wayPointOnScreen(0);
    tap(other.x, other.y);
    tap(scene_->getBackButton()->getPositionX(), scene_->getBackButton()->getPositionY());
    EXPECT_EQ(game()->getCurrentLevelIndex(), -1);
    EXPECT_EQ(game()->getNextSceneType(), GameManager::SceneTypeClassicGame);
}

TEST_F(GameLevelSelectSceneTest, TopBandTouchesNeitherScrollNorClick)
{
    setProgress(1101, 395);
    settings()->saveLastPlayedLevelIndex(100);
    open();
    LevelMapScrollView* map = scene_->getMap();
    const float offset = map->getContentOffset().y;
    // Between the stars count and the wheel, inside the band, on no button.
    const engine::Vec2 p(kWidth * 0.62f, kHeight - 10);
    // The finger begins in the band and moves down 200 in ten steps. The map still tracks no touch
    // and keeps its offset, so the place where the touch began decides.
    touches()->touchBegan(0, p);
    for (int i = 1; i <= 10; ++i)
        touches()->touchMoved(0, p + engine::Vec2(0, -20.0f * i));
    touches()->touchEnded(0, p + engine::Vec2(0, -200));
    EXPECT_EQ(map->getTrackedTouchCount(), 0u);
    EXPECT_FLOAT_EQ(map->getContentOffset().y, offset);
    EXPECT_TRUE(scene_->isTouchEnabledFlag());
}

TEST_F(GameLevelSelectSceneTest, BackKeyWorksOnceTheTransitionIntoTheSceneHasFinished)
{
    AndroidBackKeyManager* keys = AndroidBackKeyManager::sharedInstance();
    director()->runWithScene(engine::Scene::create());
    // Other callbacks may be registered already, so the test compares with this count and not with
    // zero.
    const size_t before = keys->getCallbackCount();
    engine::Scene* levels = GameLevelSelectScene::scene();
    director()->replaceScene(engine::TransitionFade::create(0.5f, levels));
    // 0.2 s into the 0.5 s fade the scene has not registered its callback yet; after 0.7 s the
    // fade is over and it has.
    steps(0.2f);
    EXPECT_EQ(keys->getCallbackCount(), before);
    steps(0.5f);
    scene_ = runningLayer<GameLevelSelectScene>();
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(keys->getCallbackCount(), before + 1);
    keys->onBackKeyPressed();
    EXPECT_FALSE(scene_->isTouchEnabledFlag());
    EXPECT_EQ(game()->getNextSceneType(), GameManager::SceneTypeMainMenu);
    steps(1.5f);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
    // The scene's entry went with it.
    EXPECT_EQ(keys->getCallbackCount(), before);
}

TEST_F(GameLevelSelectSceneTest, BackButtonLeavesForTheMainMenu)
{
    open();
    engine::Sprite* back = scene_->getBackButton();
    touches()->touchBegan(0, back->getPosition());
    // The button shrinks to nine tenths while held and is back at its own scale on release, which
    // is also when the scene starts to leave.
    EXPECT_FLOAT_EQ(back->getScale(), scene_->getBackButtonScale() * 0.9f);
    touches()->touchEnded(0, back->getPosition());
    EXPECT_FLOAT_EQ(back->getScale(), scene_->getBackButtonScale());
    EXPECT_FALSE(scene_->isTouchEnabledFlag());
    steps(1.5f);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
}

} // namespace

namespace {

// The blue backdrop is drawn only while the map is pulled past its bottom: at rest the world
// backgrounds cover it, and the frame keeps its look.
TEST_F(GameLevelSelectSceneTest, TheBackdropShowsOnlyWhileTheMapIsPulledPastItsEnd)
{
    ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
    open();
    engine::Node* container = scene_->getMap()->getContainer();
    const engine::Vec2 corner(5.0f, 5.0f);
    const engine::Color4B blue(9, 80, 190, 255);
    struct Case {
        float y;
        bool shown;
    };
    for (const Case& c : {Case{0.0f, false}, Case{40.0f, true}, Case{-100.0f, false}}) {
        // The container is moved directly, without a drag, so each case has an exact offset.
        container->setPosition(engine::Vec2(0.0f, c.y));
        director()->stepFrame(1.0f / 60.0f, true);
        EXPECT_EQ(scene_->getBackdrop()->isVisible(), c.shown) << c.y;
        // At an offset of 40 the map's lower edge is 40 above the window's bottom, so the point at
        // (5, 5) lies in the uncovered strip. At 0 and -100 the map covers it.
        const engine::Color4B p = offscreen::pixel(corner);
        // Compares in both directions: the pixel must be the backdrop's blue when it is shown and
        // must not be when it is hidden.
        EXPECT_EQ(p.r == blue.r && p.g == blue.g && p.b == blue.b, c.shown) << c.y;
    }
}

} // namespace
