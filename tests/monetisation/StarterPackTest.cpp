/*
 * Checks the starter pack as the player meets it: the button with its countdown, the offer in the
 * promotion scene, closing, and buying. The fixture unlocks laser aim, has the manager record the
 * activation second and places the shared clock at a wanted number of seconds left, while frames
 * are stepped separately through the director. Events are recorded so that their order and source
 * can be compared. Purchases run in child processes, which report broken checks through their exit
 * code.
 */
#include "app/WindowedShellFixture.h"
#include "support/ChildChecks.h"
#include "support/FileWriteSeam.h"
#include "support/SettingsImages.h"

#include "src/foundation/AndroidBackKeyManager.h"
#include "monetisation/RecordedEvents.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/SalesPromotionDialogStarterPackage.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/monetisation/SalesPromotionScene.h"
#include "src/monetisation/SalesPromotionStarterPackButton.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/GLView.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The starter pack with laser aim unlocked and the shared clock put at a chosen point of the
// offer cycle (put back afterwards). Buying it is for good, so buys happen in child processes.
class StarterPackTest : public WindowedShellFixture {
protected:
    // The first question must come after the stars are set, since it records the activation that
    // withRemained() counts from. The recorder is made last, so it starts after this set-up.
    void SetUp() override
    {
        WindowedShellFixture::SetUp();
        startSeconds_ = clock().timeOfDay().seconds;
        settings()->saveEncryptedIntValue(23, "CFGStarCount");
        ASSERT_FALSE(settings()->hasPurchasedStarterPackage()) << "only a child process buys it";
        promotions()->getStarterPackRemainedSecondsForCurrentOffer();
        ASSERT_GE(settings()->getStarterPackActivateRelativeSeconds(), 0) << "the first question starts the cycles";
        recorded_ = std::make_unique<RecordedEvents>();
    }
    void TearDown() override
    {
        recorded_.reset();
        clock().setTime(startSeconds_);
        WindowedShellFixture::TearDown();
    }
    static UserDataManager* settings() { return UserDataManager::sharedInstance(); }
    static SalesPromotionManager* promotions() { return SalesPromotionManager::sharedInstance(); }
    // `remained` seconds left in the current window (negative: that far into the closed part).
    void withRemained(long long remained)
    {
        // Time left is turned into an offset from the activation: 61 left is offset 259139, -100
        // is 259300, in the closed part, and 259300 is -100, before the activation. The clock then
        // moves by the difference to the current relative second.
        const long long activation = settings()->getStarterPackActivateRelativeSeconds();
        const long long now = settings()->getCurrentSecondsSinceReferenceTime();
        const long long offset = SalesPromotionManager::kStarterPackOfferSeconds - remained;
        clock().setTime(clock().timeOfDay().seconds + activation + offset - now);
    }
    SalesPromotionScene* start(engine::Scene* scene)
    {
        director()->runWithScene(scene);
        director()->stepFrame(0.0f);
        return static_cast<SalesPromotionScene*>(scene->getChildren().front());
    }
    static void tapOn(const engine::Node* node)
    {
        const engine::Vec2 point = node->getParent()->convertToWorldSpace(node->getPosition());
        director()->getTouchDispatcher()->touchBegan(0, point);
        director()->getTouchDispatcher()->touchEnded(0, point);
    }
    static void step(float seconds) { director()->stepFrame(seconds); }
    static std::vector<std::string> timeTexts(const SalesPromotionDialogStarterPackage* dialog)
    {
        return {dialog->getTimeLabel(0)->getString(), dialog->getTimeLabel(1)->getString(),
                dialog->getTimeLabel(2)->getString()};
    }

    long long startSeconds_ = 0;
    std::unique_ptr<RecordedEvents> recorded_;
};

} // namespace

// The largest unit that is at least 1 is named and the rest is dropped, not rounded: 86399 gives
// 23 hours and 61 gives 1 minute. A value of 1 takes the singular.
TEST(StarterPackButtonText, TheLargestUnitLeftInWords)
{
    struct Case {
        int remained;
        const char* text;
    };
    const Case cases[] = {{259200, "End in: 3 days"}, {86400, "End in: 1 day"}, {86399, "End in: 23 hours"},
                          {3600, "End in: 1 hour"},   {61, "End in: 1 minute"}, {60, "End in: 1 minute"},
                          {59, "End in: 59 seconds"}, {1, "End in: 1 second"}};
    for (const Case& c : cases) {
        TimeUtilities::RemainedTime split;
        split.update(c.remained);
        EXPECT_EQ(SalesPromotionStarterPackButton::timeText(split), c.text) << c.remained;
    }
}

TEST_F(StarterPackTest, TheButtonShowsWhileAWindowIsOpenAndHidesWhenItEnds)
{
    engine::Node* host = engine::Node::create();
    withRemained(61);
    auto button = std::make_unique<SalesPromotionStarterPackButton>(host, engine::Vec2(100, 100), 1.0f, 5);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->getButtonSprite()->getZOrder(), 5);
    EXPECT_EQ(button->getGlow(0)->getZOrder(), 4);
    EXPECT_TRUE(button->getGlow(0)->isVisible());
    EXPECT_EQ(button->getGlow(0)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(button->getTimeLabel()->getString(), "End In 72 hours") << "until the first tick";
    button->tick(0.0f);
    EXPECT_EQ(button->getTimeLabel()->getString(), "End in: 1 minute");

    // A marker text shows whether tick() writes. 61 and 60 seconds both read as 1 minute, so the
    // label is left alone; 59 changes the unit and is written.
    button->getTimeLabel()->setString("unchanged");
    withRemained(60);
    button->tick(0.0f);
    EXPECT_EQ(button->getTimeLabel()->getString(), "unchanged") << "the same split is not written again";
    withRemained(59);
    button->tick(0.0f);
    EXPECT_EQ(button->getTimeLabel()->getString(), "End in: 59 seconds");

    for (long long remained : {0LL, -100LL}) {
        // The turn before has hidden the button, so it is made visible again; otherwise the second
        // turn would pass without tick() doing anything.
        button->setVisible(true);
        withRemained(remained);
        button->tick(0.0f);
        EXPECT_FALSE(button->isVisible()) << remained;
        EXPECT_FALSE(button->getGlow(1)->isVisible());
        EXPECT_EQ(button->getGlow(1)->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(button->getTimeLabel()->getString(), "");
    }
    withRemained(-100);
    // The constructor looks at the window itself, so this button is hidden, with no glow action
    // running, before any tick.
    SalesPromotionStarterPackButton closed(host, engine::Vec2(100, 100), 1.0f, 5);
    EXPECT_FALSE(closed.isVisible()) << "built while the window is closed";
    EXPECT_EQ(closed.getGlow(0)->getNumberOfRunningActions(), 0u);
}

TEST_F(StarterPackTest, TheButtonAppearsOnceLaserAimIsUnlocked)
{
    engine::Node* host = engine::Node::create();
    withRemained(1000);
    settings()->saveEncryptedIntValue(22, "CFGStarCount");
    // Both buttons are temporaries, gone at the end of their statement, so the second decides
    // afresh in its constructor. Laser aim opens at 23 stars, so 22 is the last count without it.
    EXPECT_FALSE(SalesPromotionStarterPackButton(host, engine::Vec2(), 1.0f, 5).isVisible());
    settings()->saveEncryptedIntValue(23, "CFGStarCount");
    EXPECT_TRUE(SalesPromotionStarterPackButton(host, engine::Vec2(), 1.0f, 5).isVisible());
}

TEST_F(StarterPackTest, TheOfferCountsDownTheWindowInHoursMinutesAndSeconds)
{
    SalesPromotionScene* scene = start(SalesPromotionScene::sceneFromLevelSelectSceneStarterPack());
    SalesPromotionDialogStarterPackage* dialog = scene->getStarterPackDialog();
    ASSERT_NE(dialog, nullptr);
    // The countdown follows the shared clock, not the frames: the two half-second steps below
    // bring the offer in, yet 3661 seconds are still left when the labels are read.
    withRemained(3661);
    step(0.5f);
    EXPECT_EQ(timeTexts(dialog), (std::vector<std::string>{"00", "00", "00"})) << "not shown yet";
    EXPECT_FALSE(dialog->isShown());
    step(0.5f);
    ASSERT_TRUE(dialog->isShown());
    EXPECT_EQ(recorded_->events.front(), "StarterpackShow Items=1 source=1");
    EXPECT_EQ(dialog->getPriceLabel()->getString(), "$2.99");
    EXPECT_EQ(dialog->getNewCountLabel()->getString(), "7");
    EXPECT_EQ(dialog->getOldCountLabel()->getString(), "5");
    EXPECT_EQ(dialog->getExtraCountLabel()->getString(), "2");
    EXPECT_EQ(dialog->getDiscountLabel()->getString(), "28%");
    // The labels are filled by a tick after the offer has come in, so a frame of zero length is
    // needed before reading them.
    step(0.0f);
    EXPECT_EQ(timeTexts(dialog), (std::vector<std::string>{"01", "01", "01"}));

    // Marker for the hour label: from 3661 to 3660 the hour stays 1, so it must survive while the
    // seconds change to 00.
    dialog->getTimeLabel(0)->setString("hh");
    withRemained(3660);
    step(0.0f);
    EXPECT_EQ(timeTexts(dialog), (std::vector<std::string>{"hh", "01", "00"})) << "only changed labels";
    // Hours are not split into days, so 259199 reads 71:59:59. Below zero the labels stop at 00,
    // and above the window, with 259300 left, they stop at 72:00:00.
    withRemained(259199);
    step(0.0f);
    EXPECT_EQ(timeTexts(dialog), (std::vector<std::string>{"71", "59", "59"}));
    withRemained(-20);
    step(0.0f);
    EXPECT_EQ(timeTexts(dialog), (std::vector<std::string>{"00", "00", "00"}));
    withRemained(259300);
    step(0.0f);
    EXPECT_EQ(timeTexts(dialog), (std::vector<std::string>{"72", "00", "00"})) << "a clock set back shows the window";
}

TEST_F(StarterPackTest, ClosingGoesBackHalfASecondLaterTheWayItCame)
{
    struct Case {
        engine::Scene* (*factory)();
        const char* source;
        GameManager::SceneType next;
        bool leaderboard;
    };
    const Case cases[] = {
        {&SalesPromotionScene::sceneFromLevelSelectSceneStarterPack, "source=1", GameManager::SceneTypeLevelSelect,
         false},
        {&SalesPromotionScene::sceneFromLeaderboardDialogStarterPack, "source=0", GameManager::SceneTypeMainMenu, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        recorded_->events.clear();
        // The router is reset so that the next scene and the leaderboard flag of the case before
        // cannot satisfy the checks.
        resetRouter(*game());
        withRemained(5000);
        SalesPromotionScene* scene = start(c.factory());
        step(1.0f);
        step(0.5f);
        SalesPromotionDialogStarterPackage* dialog = scene->getStarterPackDialog();
        ASSERT_TRUE(dialog->isShown());
        EXPECT_NE(recorded_->events.front().find(c.source), std::string::npos) << recorded_->events.front();
        tapOn(dialog->getCloseButton());
        EXPECT_FALSE(dialog->isShown());
        step(0.25f);
        EXPECT_FALSE(director()->isInTransition());
        step(0.25f);
        EXPECT_TRUE(director()->isInTransition());
        EXPECT_EQ(game()->getNextSceneType(), c.next);
        // The flag is read and cleared in one call. Both ways in end in a scene change, but the
        // leaderboard one goes by the main menu, which needs the flag to open the leaderboard
        // again.
        EXPECT_EQ(game()->checkAndResetShouldShowLeaderboardWhenEnterMainMenuScene(), c.leaderboard);
        director()->end();
    }
}

TEST_F(StarterPackTest, BuyingGrantsThePackRemovesAdsEndsTheOfferAndGoesBack)
{
    withRemained(5000);
    SalesPromotionScene* scene = start(SalesPromotionScene::sceneFromLevelSelectSceneStarterPack());
    SalesPromotionDialogStarterPackage* dialog = scene->getStarterPackDialog();
    // Frame by frame until the offer is in: its icon is recorded once the panel has slid in.
    for (int i = 0; i < 90; ++i)
        step(kFrame);
    ASSERT_TRUE(dialog->isShown());
    // The child reports each broken expectation on stderr and exits with their count.
    EXPECT_EXIT(
        {
            ChildChecks checks;
            auto expect = [&checks](bool holds, const char* what) { checks.expect(holds, what); };
            settings()->saveEncryptedIntValue(0, "CFGAdsRemoved");
            const int aims = settings()->getLaserAimCount();
            const size_t backKeys = AndroidBackKeyManager::sharedInstance()->getCallbackCount();
            tapOn(dialog->getPurchaseButton());
            expect(dialog->isTouchBlocked(), "touch blocked");
            expect(settings()->isAdsRemoved(), "ads removed");
            expect(settings()->hasPurchasedStarterPackage() && !promotions()->shouldShowStarterPackage(),
                   "offer ended");
            expect(AndroidBackKeyManager::sharedInstance()->getCallbackCount() == backKeys + 1, "back key ignored");
            expect(settings()->getLaserAimCount() == aims + 7, "base and bonus stored with the purchase");
            step(0.125f);
            expect(scene->getLaserAimCountLabel()->getString() != "x" + std::to_string(aims + 7), "icon in flight");
            step(1.25f);
            expect(scene->getLaserAimCountLabel()->getString() == "x" + std::to_string(aims + 7), "icon arrived");
            expect(!director()->isInTransition(), "still in the scene");
            step(0.125f);
            expect(director()->isInTransition() && game()->getNextSceneType() == GameManager::SceneTypeLevelSelect,
                   "back to level selection");
            expect(AndroidBackKeyManager::sharedInstance()->getCallbackCount() == backKeys, "back key restored");
            std::vector<std::string> offerEvents;
            for (const std::string& event : recorded_->events)
                if (event.rfind("Starterpack", 0) == 0)
                    offerEvents.push_back(event);
            expect(offerEvents == std::vector<std::string>{"StarterpackShow Items=1 source=1",
                                                           "StarterpackClicks Items=1 source=1",
                                                           "StarterpackPurchaseSuccess Items=1 source=1"},
                   "events");
            std::_Exit(checks.broken); // no exit-time checks of the parent's state
        },
        ::testing::ExitedWithCode(0), "");
    // The child bought the pack in its own copy of the memory; the parent must stay without it, as
    // the fixture asserts a player who has not bought.
    EXPECT_FALSE(settings()->hasPurchasedStarterPackage());
}

// Every state the settings file passes through while the pack is bought holds all of the
// purchase or none of it, so a kill at any write keeps the goods together with the purchase.
TEST_F(StarterPackTest, APurchaseReachesTheSettingsFileWholeOrNotAtAll)
{
    withRemained(5000);
    SalesPromotionScene* scene = start(SalesPromotionScene::sceneFromLevelSelectSceneStarterPack());
    SalesPromotionDialogStarterPackage* dialog = scene->getStarterPackDialog();
    for (int i = 0; i < 90; ++i)
        step(kFrame);
    ASSERT_TRUE(dialog->isShown());
    // Called inside EXPECT_EXIT, so the purchase happens in the child. It compares the file before
    // and after with the writes in between and returns the number of broken checks for the exit
    // code.
    const auto buy = [dialog] {
        ChildChecks checks;
        const std::vector<const char*> keys = {"CFGHasPurchasedStarterPackage", "CFGAdsRemoved",
                                               "CFGPromotionCDRelativeTime", "CFGLaserAimCount"};
        // Ads are put back and a cool-down start is stored, so that the purchase has something to
        // change in those two keys as well.
        settings()->saveEncryptedIntValue(0, "CFGAdsRemoved");
        settings()->renewPromotionCoolDownPeriodStartTime();
        // Reads the file, not the settings object, as the file is what survives a kill. A failed
        // read gives an empty list, which the size check below reports.
        const auto stored = [&keys] {
            engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
            return settingsimages::valuesIn(files->getStringFromFile(files->getWritablePath() + "user_data.json"), keys)
                .value_or(std::vector<std::string>());
        };
        const std::vector<std::string> before = stored();
        // Installed after the first read and the two saves above, so that its attempts belong to
        // the purchase.
        FileWriteSeam seam;
        tapOn(dialog->getPurchaseButton());
        step(0.125f);
        const std::vector<std::string> after = stored();
        checks.expect(before.size() == keys.size() && after.size() == keys.size(), "settings read");
        // Each key has to differ, since a key with equal values before and after could not show on
        // which side a write falls.
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            checks.expect(before[i] != after[i], keys[i]);
        // Without at least one settings write the next check would pass with nothing to look at.
        checks.expect(settingsimages::settingsImageCount(seam.attempts()) >= 1, "written");
        checks.expect(settingsimages::splitImages(seam.attempts(), keys, before, after) == 0,
                      "no write holds part of the purchase");
        return checks.broken;
    };
    EXPECT_EXIT(std::_Exit(buy()), ::testing::ExitedWithCode(0), "");
}
