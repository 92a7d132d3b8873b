/*
 * Exercises the base mini game's combos, pause and remove-ads buttons, progress bar, coin drops,
 * pop-ups, alert, statistics and particles. A small subclass fills in the protected fields a real
 * game would set and counts the end-of-drop callback. The fixture makes that subclass the first
 * child of the running scene; each test then calls the game directly or taps, runs frames where
 * the result takes time, and reads the state back. Waits are whole frames of 1/60 s, so they lie a
 * little before or after the moment under test.
 */
#include "MenusFixture.h"
#include "MenusShellDoubles.h"

#include "engine/nodes/LayerColor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "src/menus/AlertDialogLayer.h"
#include "src/menus/GameProgressBar.h"
#include "src/menus/GameStoreScene.h"
#include "src/menus/MiniGameScene.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// A concrete game that counts what the base hands it, and supplies what a game makes.
class CountingMiniGame : public MiniGameScene {
public:
    void onAllCoinsAreDropped() override { ++allDropped; }
    void setPauseButtons(engine::Sprite* normal, engine::Sprite* pressed)
    {
        pauseButton_ = normal;
        pausePressedButton_ = pressed;
    }
    void setRemoveAdsButtons(engine::Sprite* button, engine::Sprite* companion)
    {
        removeAdsButton_ = button;
        removeAdsCompanion_ = companion;
    }
    void setBatchNode(engine::Node* node) { batchNode_ = node; }
    // Sets the counter directly, so a test can pick the value from which onCoinIsDropped counts
    // down.
    void launchCoins(int count) { coinsInFlight_ = count; }
    void nameStatisticsEvent(const char* name) { statisticsEventName_ = name; }
    void setFigures(int coinsGot, int coinsUsed, int fireBallsGot, int bumpersGot)
    {
        statCoinsGot_ = coinsGot;
        statCoinsUsed_ = coinsUsed;
        statFireBallsGot_ = fireBallsGot;
        statBumpersGot_ = bumpersGot;
    }
    std::array<int, 4> figures() const { return {statCoinsGot_, statCoinsUsed_, statFireBallsGot_, statBumpersGot_}; }
    void endAs(const char* status) { gameStatus_ = status; }

    int allDropped = 0;
};

class MiniGameSceneTest : public MenusFixture {
protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        game_ = new CountingMiniGame();
        scene->addChild(game_);
        // The scene holds the game after addChild; giving up the reference from new leaves the
        // scene as owner, and game_ as a borrowed pointer that is good while the scene lives.
        game_->release();
        director()->runWithScene(scene);
        // A frame of zero length runs the director once without using up any of the time a test
        // measures.
        director()->stepFrame(0);
    }
    // The normal and the pressed pause sprites, one over the other at (100, 100).
    void addPauseButtons()
    {
        // Walks over the addresses of the two members, so the loop fills both pointers as it
        // builds the sprites.
        for (engine::Sprite** sprite : {&pause_, &pausePressed_}) {
            *sprite = engine::Sprite::create();
            (*sprite)->setContentSize(engine::Size(40, 40));
            (*sprite)->setPosition(engine::Vec2(100, 100));
            game_->addChild(*sprite);
        }
        game_->setPauseButtons(pause_, pausePressed_);
    }
    // A tap on a button of the alert's panel, where the alert's hit test takes it.
    static void tapOn(AlertDialogLayer* alert, const engine::Sprite* button)
    {
        // The button's position is relative to the panel, so the panel's lower left corner is
        // added to get the point to touch.
        const engine::Vec2 p = alert->getDialogFrame()->boundingBox().origin + button->getPosition();
        tap(p.x, p.y);
    }

    CountingMiniGame* game_ = nullptr;
    engine::Sprite* pause_ = nullptr;
    engine::Sprite* pausePressed_ = nullptr;
};

TEST_F(MiniGameSceneTest, CombosClimbToLevelEightAndFallToNone)
{
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 10; ++i) {
        game_->onCombo();
        seen.emplace_back(game_->getComboLevel(), game_->getComboBonus());
    }
    // The level starts at -1, so the first combo gives level 0. The bonus is 100 doubled once per
    // level: level 3 gives 800 and level 8 gives 25600. The tenth combo changes neither.
    const std::vector<std::pair<int, int>> expected = {{0, 100},  {1, 200},  {2, 400},   {3, 800},   {4, 1600},
                                                       {5, 3200}, {6, 6400}, {7, 12800}, {8, 25600}, {8, 25600}};
    EXPECT_EQ(seen, expected);
    // Coming from level 8, the next combo lands on 0, which shows the reset went back to -1.
    game_->resetCombo();
    game_->onCombo();
    ASSERT_EQ(game_->getComboLevel(), 0);
    // Falling from level 0 to -1 clears the bonus, and a further decrease stays at -1.
    game_->decreaseComboLevel();
    EXPECT_EQ(game_->getComboLevel(), -1);
    EXPECT_EQ(game_->getComboBonus(), 0);
    game_->decreaseComboLevel();
    EXPECT_EQ(game_->getComboLevel(), -1);
    // Two combos from -1 reach level 1 with a bonus of 200, the value still there after the reset.
    game_->onCombo();
    game_->onCombo();
    game_->resetCombo();
    EXPECT_EQ(game_->getComboLevel(), -1);
    EXPECT_EQ(game_->getComboBonus(), 200) << "a reset leaves the bonus";
}

TEST_F(MiniGameSceneTest, ThePauseButtonPausesAfterAReleaseInsideIt)
{
    addPauseButtons();
    const engine::Vec2 inside(100, 100);
    const engine::Vec2 outside(200, 200);
    // The flag tells whether the touch has ended: false shows the pressed sprite, true brings the
    // normal one back.
    game_->updatePauseButtonState(&inside, false);
    EXPECT_TRUE(pausePressed_->isVisible());
    EXPECT_FALSE(pause_->isVisible());
    game_->updatePauseButtonState(&outside, true);
    EXPECT_TRUE(pause_->isVisible());
    // Longer than the delay measured below, so a pause wrongly started by the outside release
    // would show.
    steps(0.3f);
    EXPECT_FALSE(game_->isGamePaused()) << "a release outside only restores the look";

    game_->updatePauseButtonState(&inside, true);
    EXPECT_TRUE(pause_->isVisible());
    EXPECT_FALSE(pausePressed_->isVisible());
    // The pause comes some time after the release: not yet after 9 frames (0.15 s), but in force
    // after 15 (0.25 s).
    steps(0.15f);
    EXPECT_FALSE(game_->isGamePaused());
    steps(0.1f);
    EXPECT_TRUE(game_->isGamePaused());
}

TEST_F(MiniGameSceneTest, TheRemoveAdsButtonWaitsForABannerReport)
{
    engine::Sprite* button = nullptr;
    engine::Sprite* companion = nullptr;
    for (engine::Sprite** sprite : {&button, &companion}) {
        *sprite = engine::Sprite::create();
        (*sprite)->setVisible(false);
        game_->addChild(*sprite);
    }
    game_->setRemoveAdsButtons(button, companion);
    game_->onBannerAdsViewShowsUp(nullptr);
    EXPECT_FALSE(button->isVisible());
    // The first and third arguments become the button's position, here (30, 40).
    game_->showBannerRemoveAdsButton(30, 0, 40);
    EXPECT_TRUE(companion->isVisible());
    EXPECT_EQ(button->getPosition(), engine::Vec2(30, 40));
    game_->hideBannerRemoveAdsButton();
    EXPECT_FALSE(button->isVisible());
}

TEST_F(MiniGameSceneTest, TheProgressBarTargetsWholePercentsWithinRange)
{
    engine::Node* batch = engine::Node::create();
    game_->addChild(batch);
    game_->setBatchNode(batch);
    GameProgressBar bar(game_);
    bar.addSpritesToScene(3);
    engine::ProgressTimer* timer = bar.getProgressTimer();
    // The timer hangs directly under the game, while the background goes into the batch node.
    EXPECT_EQ(timer->getParent(), game_);
    EXPECT_EQ(bar.getBackground()->getParent(), batch);
    EXPECT_FLOAT_EQ(timer->getPositionY(), kHeight - 142 + 50);

    // The fraction is cut off, not rounded: 37.9 becomes 37, and so does 37.2 further down.
    bar.updateProgress(37.9f);
    EXPECT_FLOAT_EQ(bar.getLastPercent(), 37);
    // At 3 seconds for the full bar, 37 percent takes 1.11 s; the extra 0.05 s lets the last frame
    // arrive.
    steps(37.0f / 100 * 3 + 0.05f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 37);
    bar.updateProgress(37.2f);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u) << "the same whole percent starts nothing";
    // Values outside 0 to 100 are clamped to the nearer end.
    for (const auto& [asked, target] : {std::pair<float, float>{150, 100}, {-5, 0}}) {
        bar.updateProgress(asked);
        EXPECT_FLOAT_EQ(bar.getLastPercent(), target) << asked;
    }
    // No frame has run since those updates, so the timer reads 0 only because reset sets it at
    // once.
    bar.reset();
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    EXPECT_FLOAT_EQ(bar.getLastPercent(), 0);
}

TEST_F(MiniGameSceneTest, TheLastCoinInFlightEndsTheDropOnce)
{
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* coin = engine::Sprite::create();
        game_->addChild(coin);
        // The first round goes from 1 to 0 and fires the callback; the second goes from 0 to -1
        // and must not fire it again.
        game_->launchCoins(1 - i);
        game_->onCoinIsDropped(coin);
        // The coin is still valid after leaving its parent, as the autorelease pool is not drained
        // until a frame runs.
        EXPECT_EQ(coin->getParent(), nullptr);
    }
    EXPECT_EQ(game_->getCoinsInFlight(), -1);
    EXPECT_EQ(game_->allDropped, 1);
}

TEST_F(MiniGameSceneTest, CoinFramesComeFromTheLoadedAtlases)
{
    game_->createCoinDroppingAnimations();
    EXPECT_EQ(game_->getCoinAnimation(), nullptr) << "no atlas with the coin frames is loaded";
    EXPECT_TRUE(game_->getCoinSprites().empty());
    game()->loadStoreTextureToCache();
    // The earlier failed attempt does not stop a second call from succeeding once the frames are
    // there.
    game_->createCoinDroppingAnimations();
    EXPECT_NE(game_->getCoinAnimation(), nullptr);
    EXPECT_EQ(game_->getCoinSprites().size(), static_cast<size_t>(MiniGameScene::kCoinSpriteCount));
    game_->deleteCoinDropImages();
    game()->purgeStoreTextureCache();
}

TEST_F(MiniGameSceneTest, APopUpShakesSidewaysWhileItDriftsUp)
{
    engine::Sprite* item = engine::Sprite::create();
    // Keeps the item alive after the game removes it, so that its parent can still be read at the
    // end.
    item->retain();
    item->setPosition(engine::Vec2(100, 100));
    game_->addChild(item);
    game_->showPopupSprite(item, 10);
    // A null sprite is accepted and must not disturb the pop-up already under way.
    game_->showPopupSprite(nullptr, 10);
    // Each time counts from the entry before. The item rests for 0.3 s, then rises 4 points every
    // 0.1 s while x swings by +50, 0, -40 and 0 around its start.
    const std::vector<std::pair<float, engine::Vec2>> path = {
        {0.3f, {100, 100}}, {0.1f, {150, 104}}, {0.1f, {100, 108}}, {0.1f, {60, 112}}, {0.1f, {100, 116}}};
    for (const auto& [after, where] : path) {
        steps(after);
        EXPECT_NEAR(item->getPositionX(), where.x, 0.01f);
        EXPECT_NEAR(item->getPositionY(), where.y, 0.01f);
    }
    steps(2.0f);
    EXPECT_EQ(item->getParent(), nullptr) << "gone once faded out";
    item->release();
}

TEST_F(MiniGameSceneTest, TheTooFewCoinsAlertIsMadeOnceAndItsStoreButtonLeavesForTheStore)
{
    game()->loadMainTexturesToCache();
    game_->showNotEnoughCoinsAlertDialog();
    AlertDialogLayer* alert = game_->getAlertDialog();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getZOrder(), 256);
    engine::LayerColor* mask = game_->getBlackMask().layer();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->isVisible());
    // Asking again while the alert exists must give back the same object, not a second one on top.
    game_->showNotEnoughCoinsAlertDialog();
    EXPECT_EQ(game_->getAlertDialog(), alert);
    steps(0.3f);
    tapOn(alert, alert->getOkButton());
    // The panel hides within the tap itself; the mask needs the following frames to fade to 0.
    EXPECT_FALSE(alert->getDialogFrame()->isVisible());
    steps(0.3f);
    EXPECT_EQ(mask->getOpacity(), 0);
    game()->purgeMainTexturesFromCache();

    // A hidden alert still answers until its owner lets it go.
    tapOn(alert, alert->getStoreButton());
    // Long enough for the fade to finish, since runningLayer gives null during one. The game and
    // its alert may be gone by now, so neither is touched again.
    steps(1.5f);
    EXPECT_NE(runningLayer<GameStoreScene>(), nullptr);
}

TEST_F(MiniGameSceneTest, TheStatisticsStartFromTheCurrentLevel)
{
    // Its destructor puts the former services back, even when an ASSERT leaves the test early.
    RecordingMenusServices logged;
    using Event = RecordingMenusServices::Event;

    // Without an event name neither call logs anything.
    game_->logGameStartUserStatistics();
    game_->onBackFromPauseDialog();
    EXPECT_TRUE(logged.events_.empty());

    game()->setCurrentLevelIndex(7);
    // Non-zero figures and a status give the reset something to clear.
    game_->setFigures(3, 4, 5, 6);
    game_->endAs("won");
    game_->resetUserStatistics();
    EXPECT_EQ(game_->getStatLevel(), 7);
    EXPECT_EQ(game_->figures(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(game_->getGameStatus(), "unknown");
    game_->nameStatisticsEvent("MiniGame");
    game_->logGameStartUserStatistics();
    const std::vector<Event> start = {{"MiniGame", {{"level", "7"}}, true, false}};
    EXPECT_EQ(logged.events_, start) << "a timed event";

    game_->setFigures(12, 2, 1, 0);
    game_->onBackFromPauseDialog();
    EXPECT_EQ(game_->getGameStatus(), "back");
    // Stops the test here if the end event is absent, because element 1 is read below.
    ASSERT_EQ(logged.events_.size(), 2u);
    // A count of zero is still sent, as getBumpers shows. The last two values are timed and ended:
    // logEndTimedEvent records false and true.
    const Event end = {"MiniGame",
                       {{"level", "7"},
                        {"getCoins", "12"},
                        {"useCoins", "2"},
                        {"getFireballs", "1"},
                        {"getBumpers", "0"},
                        {"status", "back"}},
                       false,
                       true};
    EXPECT_EQ(logged.events_[1], end) << "the timed event ends with the game's figures";
}

TEST_F(MiniGameSceneTest, AParticleAtItsTargetFadesAndLeavesASecondLater)
{
    engine::ParticleSystem* sparks = engine::ParticleSystem::create("coin_drop_spark.plist");
    ASSERT_NE(sparks, nullptr);
    // Held by the test, since the game lets go of the system before the last check reads its
    // parent.
    sparks->retain();
    game_->addChild(sparks);
    game_->onCoinParticleReachedTarget(sparks);
    EXPECT_EQ(sparks->getEndColor().a, 0.0f);
    // Still attached after 0.9 s and gone by 1.1 s, which brackets the one-second removal.
    steps(0.9f);
    EXPECT_EQ(sparks->getParent(), game_);
    steps(0.2f);
    EXPECT_EQ(sparks->getParent(), nullptr);
    sparks->release();
}

} // namespace
