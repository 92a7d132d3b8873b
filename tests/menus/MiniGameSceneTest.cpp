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

#include <utility>
#include <vector>

namespace {

// A concrete game that counts what the base hands it.
class CountingMiniGame : public MiniGameScene {
public:
    void onAllCoinsAreDropped() override { ++allDropped; }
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
        game_->release();
        director()->runWithScene(scene);
        director()->stepFrame(0);
    }
    // The normal and the pressed pause sprites, side by side at (100, 100).
    void addPauseButtons()
    {
        for (engine::Sprite** sprite : {&game_->pauseButton_, &game_->pausePressedButton_}) {
            *sprite = engine::Sprite::create();
            (*sprite)->setContentSize(engine::Size(40, 40));
            (*sprite)->setPosition(engine::Vec2(100, 100));
            game_->addChild(*sprite);
        }
    }

    CountingMiniGame* game_ = nullptr;
};

TEST_F(MiniGameSceneTest, CombosClimbToLevelEightAndFallToNone)
{
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 10; ++i) {
        game_->onCombo();
        seen.emplace_back(game_->comboLevel_, game_->comboBonus_);
    }
    const std::vector<std::pair<int, int>> expected = {{0, 100},  {1, 200},  {2, 400},   {3, 800},   {4, 1600},
                                                       {5, 3200}, {6, 6400}, {7, 12800}, {8, 25600}, {8, 25600}};
    EXPECT_EQ(seen, expected);
    game_->comboLevel_ = 0;
    game_->decreaseComboLevel();
    EXPECT_EQ(game_->comboLevel_, -1);
    EXPECT_EQ(game_->comboBonus_, 0);
    game_->decreaseComboLevel();
    EXPECT_EQ(game_->comboLevel_, -1);
    game_->comboBonus_ = 7;
    game_->resetCombo();
    EXPECT_EQ(game_->comboBonus_, 7) << "a reset leaves the bonus";
}

TEST_F(MiniGameSceneTest, ThePauseButtonPausesAfterAReleaseInsideIt)
{
    addPauseButtons();
    const engine::Vec2 inside(100, 100);
    const engine::Vec2 outside(200, 200);
    game_->updatePauseButtonState(&inside, false);
    EXPECT_TRUE(game_->pausePressedButton_->isVisible());
    EXPECT_FALSE(game_->pauseButton_->isVisible());
    game_->updatePauseButtonState(&outside, true);
    EXPECT_TRUE(game_->pauseButton_->isVisible());
    steps(0.3f);
    EXPECT_FALSE(game_->isGamePaused_) << "a release outside only restores the look";

    game_->updatePauseButtonState(&inside, true);
    EXPECT_TRUE(game_->pauseButton_->isVisible());
    EXPECT_FALSE(game_->pausePressedButton_->isVisible());
    steps(0.15f);
    EXPECT_FALSE(game_->isGamePaused_);
    steps(0.1f);
    EXPECT_TRUE(game_->isGamePaused_);
}

TEST_F(MiniGameSceneTest, TheRemoveAdsButtonWaitsForABannerReport)
{
    for (engine::Sprite** sprite : {&game_->removeAdsButton_, &game_->removeAdsCompanion_}) {
        *sprite = engine::Sprite::create();
        (*sprite)->setVisible(false);
        game_->addChild(*sprite);
    }
    game_->onBannerAdsViewShowsUp(nullptr);
    EXPECT_FALSE(game_->removeAdsButton_->isVisible());
    game_->showBannerRemoveAdsButton(30, 0, 40);
    EXPECT_TRUE(game_->removeAdsCompanion_->isVisible());
    EXPECT_EQ(game_->removeAdsButton_->getPosition(), engine::Vec2(30, 40));
    game_->hideBannerRemoveAdsButton();
    EXPECT_FALSE(game_->removeAdsButton_->isVisible());
}

TEST_F(MiniGameSceneTest, TheProgressBarTargetsWholePercentsWithinRange)
{
    game_->batchNode_ = engine::Node::create();
    game_->addChild(game_->batchNode_);
    GameProgressBar bar(game_);
    bar.addSpritesToScene(3);
    engine::ProgressTimer* timer = bar.getProgressTimer();
    EXPECT_EQ(timer->getParent(), game_);
    EXPECT_EQ(bar.getBackground()->getParent(), game_->batchNode_);
    EXPECT_FLOAT_EQ(timer->getPositionY(), kHeight - 142 + 50);

    bar.updateProgress(37.9f);
    EXPECT_FLOAT_EQ(bar.getLastPercent(), 37);
    steps(37.0f / 100 * 3 + 0.05f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 37);
    bar.updateProgress(37.2f);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u) << "the same whole percent starts nothing";
    for (const auto& [asked, target] : {std::pair<float, float>{150, 100}, {-5, 0}}) {
        bar.updateProgress(asked);
        EXPECT_FLOAT_EQ(bar.getLastPercent(), target) << asked;
    }
    bar.reset();
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    EXPECT_FLOAT_EQ(bar.getLastPercent(), 0);
}

TEST_F(MiniGameSceneTest, TheLastCoinInFlightEndsTheDropOnce)
{
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* coin = engine::Sprite::create();
        game_->addChild(coin);
        game_->coinsInFlight_ = 1 - i;
        game_->onCoinIsDropped(coin);
        EXPECT_EQ(coin->getParent(), nullptr);
    }
    EXPECT_EQ(game_->coinsInFlight_, -1);
    EXPECT_EQ(game_->allDropped, 1);
}

TEST_F(MiniGameSceneTest, CoinFramesComeFromTheLoadedAtlases)
{
    game_->createCoinDroppingAnimations();
    EXPECT_EQ(game_->coinAnimation_, nullptr) << "no atlas with the coin frames is loaded";
    EXPECT_TRUE(game_->coinSprites_.empty());
    game()->loadStoreTextureToCache();
    game_->createCoinDroppingAnimations();
    EXPECT_NE(game_->coinAnimation_, nullptr);
    EXPECT_EQ(game_->coinSprites_.size(), static_cast<size_t>(MiniGameScene::kCoinSpriteCount));
    game_->deleteCoinDropImages();
    game()->purgeStoreTextureCache();
}

TEST_F(MiniGameSceneTest, APopUpShakesSidewaysWhileItDriftsUp)
{
    engine::Sprite* item = engine::Sprite::create();
    item->retain();
    item->setPosition(engine::Vec2(100, 100));
    game_->addChild(item);
    game_->showPopupSprite(item, 10);
    game_->showPopupSprite(nullptr, 10);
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
    AlertDialogLayer* alert = game_->alertDialog_;
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getZOrder(), 256);
    ASSERT_NE(game_->blackMask_.layer(), nullptr);
    EXPECT_TRUE(game_->blackMask_.layer()->isVisible());
    game_->showNotEnoughCoinsAlertDialog();
    EXPECT_EQ(game_->alertDialog_, alert);
    steps(0.3f);
    game_->alertDelegate_.onOkButtonPressed();
    EXPECT_FALSE(alert->getDialogFrame()->isVisible());
    steps(0.3f);
    EXPECT_EQ(game_->blackMask_.layer()->getOpacity(), 0);
    game()->purgeMainTexturesFromCache();

    game_->alertDelegate_.onStoreButtonPressed();
    steps(1.5f);
    EXPECT_NE(runningLayer<GameStoreScene>(), nullptr);
}

TEST_F(MiniGameSceneTest, TheStatisticsStartFromTheCurrentLevel)
{
    RecordingMenusServices logged;
    using Event = RecordingMenusServices::Event;

    // Without an event name neither call logs anything.
    game_->logGameStartUserStatistics();
    game_->onBackFromPauseDialog();
    EXPECT_TRUE(logged.events_.empty());

    game()->setCurrentLevelIndex(7);
    game_->statCoinsGot_ = 3;
    game_->statCoinsUsed_ = 4;
    game_->statFireBallsGot_ = 5;
    game_->statBumpersGot_ = 6;
    game_->gameStatus_ = "won";
    game_->resetUserStatistics();
    EXPECT_EQ(game_->statLevel_, 7);
    EXPECT_EQ(game_->statCoinsGot_, 0);
    EXPECT_EQ(game_->gameStatus_, "unknown");
    game_->statisticsEventName_ = "MiniGame";
    game_->logGameStartUserStatistics();
    const std::vector<Event> start = {{"MiniGame", {{"level", "7"}}, true, false}};
    EXPECT_EQ(logged.events_, start) << "a timed event";

    game_->statCoinsGot_ = 12;
    game_->statCoinsUsed_ = 2;
    game_->statFireBallsGot_ = 1;
    game_->onBackFromPauseDialog();
    EXPECT_EQ(game_->gameStatus_, "back");
    ASSERT_EQ(logged.events_.size(), 2u);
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
    sparks->retain();
    game_->addChild(sparks);
    game_->onCoinParticleReachedTarget(sparks);
    EXPECT_EQ(sparks->getEndColor().a, 0.0f);
    steps(0.9f);
    EXPECT_EQ(sparks->getParent(), game_);
    steps(0.2f);
    EXPECT_EQ(sparks->getParent(), nullptr);
    sparks->release();
}

} // namespace
