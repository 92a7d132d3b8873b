/*
 * Plays the fortune wheel from opening to leaving: the odds of its cells, free and video spins,
 * the prize and the spent gift, and the ways out. A test sets the player's progress, opens the
 * scene, fixes the random draws where the result matters, presses the wheel button and steps time
 * past the spin. The spin's length follows from its angle, so waits are computed from
 * getLastSpinDelta(). Progress, ad answers and removed ads have to be set before open(), which
 * builds the scene from them.
 */
#include "MenusFixture.h"

#include "engine/actions/ActionInterval.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "java/JavaDoubles.h"
#include "src/foundation/AndroidBackKeyManager.h"
#include "src/menus/DailyFreeGiftManager.h"
#include "src/menus/FortuneWheelScene.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/monetisation/AdsManager.h"
#include "src/widgets/GrayscaleSprite.h"
#include "support/FileWriteSeam.h"
#include "support/SettingsImages.h"

#include <cmath>
#include <string>
#include <vector>

extern "C" {
// Declared by hand so that the test can call the native side of the bridge itself, as Java would,
// with a null environment and class.
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRuvexAdsSDKInitialized(JNIEnv*, jclass);
}

namespace {

using Wheel = FortuneWheelScene;

class FortuneWheelSceneTest : public MenusFixture {
protected:
    void TearDown() override
    {
        // The random source is shared by the whole process; an empty one here keeps scripted draws
        // out of later tests.
        engine::Random::setSystemRandomSource({});
        MenusFixture::TearDown();
    }
    Wheel* open(bool videoReady = false)
    {
        // Clears the recorded Java calls, so called() does not find those of an earlier test.
        JavaDoubles::reset();
        // The router's creation starts the ad layer's bridge.
        game();
        if (videoReady) {
            // The SDK must report itself ready and the Java double must offer an ad before the
            // scene is created, for the wheel to open in video mode.
            Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRuvexAdsSDKInitialized(nullptr, nullptr);
            JavaDoubles::setAnswer("RuvexAdsProxy.isRewardAdsReadyToShowJNI", "true");
        }
        wheel_ = run<Wheel>(Wheel::scene());
        steps(0.1f);
        return wheel_;
    }
    void pressWheelButton()
    {
        const engine::Vec2 p = wheel_->getWheelButton()->getPosition();
        tap(p.x, p.y);
        // Gives the press time to take effect; tests that time the spin have already used up this
        // quarter second.
        steps(0.25f);
    }
    // Compares the whole recorded text, arguments included, so a call with other arguments does
    // not count.
    static bool called(const std::string& call)
    {
        for (const std::string& c : JavaDoubles::calls())
            if (c == call)
                return true;
        return false;
    }

    Wheel* wheel_ = nullptr;
};

TEST_F(FortuneWheelSceneTest, LockedVortelWindGivesAnAllLaserAimWheel)
{
    // With 30 stars the second prize is still locked; the tests that need it use 60.
    setProgress(30, 20);
    open();
    // The eight shares add up to 1. They are compared exactly below, without a tolerance.
    const float expected[] = {0.24f, 0.05f, 0.10f, 0.10f, 0.20f, 0.01f, 0.20f, 0.10f};
    const int counts[] = {1, 3, 1, 2, 1, 3, 1, 2};
    for (int i = 0; i < Wheel::kCellCount; ++i) {
        SCOPED_TRACE(i);
        const Wheel::CellInfo& cell = wheel_->getCells()[i];
        EXPECT_EQ(cell.prize, Wheel::LaserAim);
        EXPECT_EQ(cell.count, counts[i]);
        EXPECT_EQ(cell.probability, expected[i]);
        engine::Sprite* icon = wheel_->getCellIcon(i);
        ASSERT_NE(icon, nullptr);
        // Each icon is turned to the middle of its 45 degree cell, against the wheel's own turn.
        // Cell 1 has -67.5, so it stands upright once the wheel rests at 67.5.
        EXPECT_FLOAT_EQ(icon->getRotation(), -(22.5f + 45.0f * i));
        auto* label =
            icon->getChildrenCount() > 0 ? dynamic_cast<engine::LabelBMFont*>(icon->getChildren()[0]) : nullptr;
        // A single item carries no count: the label appears from "x2" on.
        if (counts[i] >= 2) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), "x" + std::to_string(counts[i]));
        } else {
            EXPECT_EQ(label, nullptr);
        }
    }
    // A locked prize shows a grey icon and has no count label at all, so callers get null.
    EXPECT_NE(dynamic_cast<GrayscaleSprite*>(wheel_->getVortelWindCounterIcon()), nullptr);
    EXPECT_EQ(wheel_->getVortelWindCountLabel(), nullptr);
    EXPECT_FALSE(wheel_->getVideoHintLabel()->isVisible());
}

TEST_F(FortuneWheelSceneTest, PickFollowsTheRunningSumOfProbabilities)
{
    setProgress(30, 20);
    open();
    struct Case {
        float x;
        int cell;
    };
    // The running sums are 0.24, 0.29, 0.39, 0.49, 0.69, 0.70, 0.90 and 1. A cell owns its lower
    // bound but not its upper one: 0.2399 still picks cell 0, while 0.24 picks cell 1.
    for (const Case& c : {Case{0.0f, 0}, Case{0.2399f, 0}, Case{0.24f, 1}, Case{0.2899f, 1}, Case{0.29f, 2},
                          Case{0.6899f, 4}, Case{0.69f, 5}, Case{0.7f, 6}, Case{0.9999f, 7}})
        EXPECT_EQ(wheel_->pickCell(c.x), c.cell) << c.x;
}

TEST_F(FortuneWheelSceneTest, FreeSpinLandsOnThePickAndGrantsItsPrize)
{
    setProgress(60, 20);
    open();
    EXPECT_EQ(wheel_->getCells()[1].prize, Wheel::VortelWind);
    EXPECT_EQ(wheel_->getVortelWindCountLabel()->getString(), "x0");
    // x = 0.1 picks cell 1 (0.075 + 0.175); no jitter (sign draw, then m = 0).
    engine::Random::setSystemRandomSource(engine::Random::scripted({1000, 700, 0}));
    pressWheelButton();
    EXPECT_FALSE(wheel_->isTouchEnabledFlag());
    EXPECT_EQ(wheel_->getLandingCell(), 1);
    // 45 for cell 1, the 742.5 base and one more full turn give 1147.5 degrees.
    EXPECT_FLOAT_EQ(wheel_->getLastSpinDelta(), 45.0f + 742.5f + 360.0f);
    // The spin lasts 2 * delta / 360 s; the gift is spent only when it stops.
    const float spin = 2 * wheel_->getLastSpinDelta() / 360.0f;
    // A turn of 1147.5 degrees lasts 6.375 s. With the 0.25 s stepped in pressWheelButton() this
    // stops about 0.05 s short of the end, and the 0.4 s step below passes it.
    steps(spin - 0.3f);
    EXPECT_EQ(DailyFreeGiftManager::sharedInstance()->getRemainedGiftCount(), 1);
    // The back key does nothing during the spin.
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_FALSE(director()->hasPendingScene());
    steps(0.4f);
    EXPECT_EQ(DailyFreeGiftManager::sharedInstance()->getRemainedGiftCount(), 0);
    EXPECT_EQ(settings()->getVortelWindCount(), 1);
    EXPECT_EQ(settings()->getLaserAimCount(), 0);
    EXPECT_TRUE(called("AnalyticsFlurry.logEventJni(GetPowerUp, {Source=Luckywheel, Type=0})"));
    EXPECT_TRUE(called("AnalyticsFlurry.logEventJni(PlayLuckyWheelWithLollipopAndLaserAim, {Type=0})"));
    EXPECT_TRUE(called("NotificationProxy.cancelAllDailyFreeGiftNotificationsJNI()"));
    // The wheel rests with the won cell under the pointer at the top.
    const float rest = std::fmod(wheel_->getWheelBody()->getRotation(), 360.0f);
    // 1147.5 less three full turns is 67.5, the middle of cell 1.
    EXPECT_NEAR(rest, 22.5f + 45.0f, 0.01f);

    // The icon flies for 1 s; the counter follows, and half a second later the scene leaves.
    steps(1.05f);
    // The setting already held the prize when the wheel stopped; the label waits for the icon to
    // arrive.
    EXPECT_EQ(wheel_->getVortelWindCountLabel()->getString(), "x1");
    steps(0.5f);
    EXPECT_EQ(game()->getNextSceneType(), GameManager::SceneTypeLevelSelect);
    steps(1.2f);
    EXPECT_NE(runningLayer<GameLevelSelectScene>(), nullptr);
}

// Every state the settings file passes through when the wheel stops holds the spent gift
// with its prize or neither, so a kill at any write keeps both together.
TEST_F(FortuneWheelSceneTest, TheSpentGiftAndItsPrizeReachTheSettingsFileTogether)
{
    setProgress(60, 20);
    open();
    engine::Random::setSystemRandomSource(engine::Random::scripted({1000, 700, 0}));
    // The gift's count, the time it was taken and the prize have to change in one write.
    const std::vector<const char*> keys = {"CFGRemainedDailyGift", "CFGLastFreeGift", "CFGVortelWindCount"};
    const auto stored = [&keys] {
        // Reads the file itself, not the settings object, since the test is about what has reached
        // the disk.
        engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
        return settingsimages::valuesIn(files->getStringFromFile(files->getWritablePath() + "user_data.json"), keys)
            .value_or(std::vector<std::string>());
    };
    const std::vector<std::string> before = stored();
    // Set up after the first reading and before the press, so the attempts it collects include the
    // writes made when the wheel stops.
    FileWriteSeam seam;
    pressWheelButton();
    steps(2 * wheel_->getLastSpinDelta() / 360.0f + 0.1f);
    ASSERT_EQ(settings()->getVortelWindCount(), 1);
    const std::vector<std::string> after = stored();
    ASSERT_EQ(after.size(), keys.size());
    // Every key has to differ between the two readings; one that stayed the same could not reveal
    // a half-done write.
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_NE(before[i], after[i]) << keys[i];
    }
    // At least one settings image must have been written, or finding no split image would prove
    // nothing.
    EXPECT_GE(settingsimages::settingsImageCount(seam.attempts()), 1);
    EXPECT_EQ(settingsimages::splitImages(seam.attempts(), keys, before, after), 0);
}

TEST_F(FortuneWheelSceneTest, SeededSpinsAlwaysLandWithinTheirCell)
{
    setProgress(30, 20);
    open();
    engine::Random::setSystemRandomSource(engine::Random::seeded(20261226));
    pressWheelButton();
    const int cell = wheel_->getLandingCell();
    // This is the angle the wheel is heading for, known while it still turns; the last line of the
    // test compares it with where the body comes to rest.
    const float rest = std::fmod(wheel_->getWheelRotation(), 360.0f);
    // The landing keeps 2.25 degrees away from both edges of its 45 degree cell. For cell 1 that
    // means from 47.25 to 87.75; the extra 0.01 covers float rounding.
    EXPECT_GE(rest, 45.0f * cell + 2.25f - 0.01f);
    EXPECT_LE(rest, 45.0f * cell + 42.75f + 0.01f);
    EXPECT_GT(wheel_->getLastSpinDelta(), 742.5f);
    steps(2 * wheel_->getLastSpinDelta() / 360.0f + 0.1f);
    EXPECT_EQ(settings()->getLaserAimCount(), wheel_->getCells()[cell].count);
    EXPECT_NEAR(std::fmod(wheel_->getWheelBody()->getRotation(), 360.0f), rest, 0.01f);
}

TEST_F(FortuneWheelSceneTest, VideoSpinNeedsTheReward)
{
    setProgress(30, 20);
    open(true);
    ASSERT_TRUE(wheel_->isVideoMode());
    EXPECT_TRUE(wheel_->getVideoHintLabel()->isVisible());
    // A first draw of 0 picks cell 0, which holds one item, hence the count of 1 at the end.
    engine::Random::setSystemRandomSource(engine::Random::scripted({0, 0, 0}));
    pressWheelButton();
    EXPECT_TRUE(called("RuvexAdsProxy.tryToShowRewardAdsJNI()"));
    // Touches stay on while the video is awaited, so the back button can still be used.
    EXPECT_TRUE(wheel_->isTouchEnabledFlag());
    // The reward is reported before the closing. The spin depends on both having come: a closing
    // without a reward leads out of the scene instead.
    AdsManager::sharedInstance()->onGetRewardOfVideoAds();
    AdsManager::sharedInstance()->onRewardAdsIsClosed();
    EXPECT_FALSE(wheel_->isTouchEnabledFlag());
    EXPECT_FALSE(wheel_->getVideoHintLabel()->isVisible());
    steps(2 * wheel_->getLastSpinDelta() / 360.0f + 0.1f);
    EXPECT_EQ(settings()->getLaserAimCount(), 1);
    // A spin paid for with a video uses up the day's gift as well.
    EXPECT_EQ(DailyFreeGiftManager::sharedInstance()->getRemainedGiftCount(), 0);
}

TEST_F(FortuneWheelSceneTest, VideoClosedWithoutRewardSpendsTheGiftAndLeaves)
{
    setProgress(30, 20);
    open(true);
    pressWheelButton();
    AdsManager::sharedInstance()->onRewardAdsIsClosed();
    EXPECT_EQ(DailyFreeGiftManager::sharedInstance()->getRemainedGiftCount(), 0);
    EXPECT_EQ(wheel_->getLastSpinDelta(), 0.0f);
    steps(0.45f);
    // At 0.45 s the scene is still there and at 0.55 s it is leaving, which brackets a delay of
    // half a second.
    EXPECT_FALSE(director()->hasPendingScene());
    steps(0.1f);
    EXPECT_EQ(game()->getNextSceneType(), GameManager::SceneTypeLevelSelect);
    EXPECT_EQ(settings()->getLaserAimCount(), 0);
    // A late second notice reaches a callback that does nothing.
    AdsManager::sharedInstance()->onRewardAdsIsClosed();
}

TEST_F(FortuneWheelSceneTest, AdsRemovedMakesTheSpinFreeEvenWithAVideo)
{
    setProgress(30, 20);
    // Set before open(), so the wheel is built without its video mode although an ad is ready.
    settings()->setAdsRemoved();
    open(true);
    EXPECT_FALSE(wheel_->getVideoHintLabel()->isVisible());
    pressWheelButton();
    EXPECT_FALSE(called("RuvexAdsProxy.tryToShowRewardAdsJNI()"));
    EXPECT_FALSE(wheel_->isTouchEnabledFlag());
    EXPECT_GT(wheel_->getLastSpinDelta(), 0.0f);
}

TEST_F(FortuneWheelSceneTest, DoubleTapSpinsOnce)
{
    setProgress(30, 20);
    open();
    const engine::Vec2 p = wheel_->getWheelButton()->getPosition();
    tap(p.x, p.y);
    // No time passes between the two taps, so the second arrives before anything could have moved
    // on. A second spin would add its own prize to the count checked at the end.
    tap(p.x, p.y);
    steps(0.25f);
    const float delta = wheel_->getLastSpinDelta();
    steps(2 * delta / 360.0f + 0.1f);
    EXPECT_EQ(settings()->getLaserAimCount(), wheel_->getCells()[wheel_->getLandingCell()].count);
}

TEST_F(FortuneWheelSceneTest, BackButtonLeavesWhileTheVideoIsAwaited)
{
    setProgress(30, 20);
    open(true);
    pressWheelButton();
    const engine::Vec2 back = wheel_->getBackButton()->getPosition();
    tap(back.x, back.y);
    EXPECT_FALSE(wheel_->isTouchEnabledFlag());
    EXPECT_EQ(game()->getNextSceneType(), GameManager::SceneTypeLevelSelect);
    steps(1.2f);
    EXPECT_NE(runningLayer<GameLevelSelectScene>(), nullptr);
    // The wheel is gone; the ad layer's late notice does nothing.
    AdsManager::sharedInstance()->onRewardAdsIsClosed();
    // Leaving by the back button keeps the gift, unlike closing the video without its reward.
    EXPECT_EQ(DailyFreeGiftManager::sharedInstance()->getRemainedGiftCount(), 1);
}

TEST_F(FortuneWheelSceneTest, TheItemDropLeftoversCountBlinkAndTurnTheWheel)
{
    setProgress(60, 20);
    open();
    // The target is one item.
    wheel_->setTouchEnabledFlag(false);
    wheel_->onItemIsDroppedOrCollected();
    EXPECT_TRUE(wheel_->isTouchEnabledFlag()) << "the last dropped item gives touches back";
    wheel_->setTouchEnabledFlag(false);
    wheel_->onItemIsDroppedOrCollected();
    EXPECT_FALSE(wheel_->isTouchEnabledFlag()) << "an item past the target gives nothing back";

    settings()->addNewLaserAim(4);
    // Adding items changes only the settings; the label has to be refreshed separately.
    wheel_->updateAssetsCountLabels();
    EXPECT_EQ(wheel_->getLaserAimCountLabel()->getString(), "x" + std::to_string(settings()->getLaserAimCount()));

    engine::Sprite* icon = wheel_->getLaserAimCounterIcon();
    // The blink takes 2 s in all: invisible at 0.5 s, fully visible at 1 s, and the action is gone
    // after the last step.
    icon->runAction(Wheel::getBlinkAction());
    steps(0.5f);
    EXPECT_EQ(icon->getOpacity(), 0);
    steps(0.5f);
    EXPECT_EQ(icon->getOpacity(), 255);
    steps(1.0f);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);

    // A turn by 90 degrees lasts half a second and ends as a spin ends, with its prize's flight.
    const size_t children = wheel_->getChildrenCount();
    wheel_->rotateWheelBody(90.0f);
    steps(0.55f);
    EXPECT_NEAR(wheel_->getWheelBody()->getRotation(), 90.0f, 0.01f);
    // The one new child is the prize icon in flight, which is why the children were counted before
    // the turn.
    EXPECT_EQ(wheel_->getChildrenCount(), children + 1);
}

} // namespace
