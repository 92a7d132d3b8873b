/*
 * Plays through the store, the rewarded-video offer, the promotion offers and the pause dialog in
 * a running play scene, and checks what they grant, log, count and save. A test brings the scene
 * to a known state, opens a dialog through the game, taps at world positions or presses the back
 * key, and lets scene time pass with run(). The dialogs act in timed steps, so the length of each
 * run() is part of what is checked: a tap sent too early is ignored. Logged events are gathered in
 * events_ through a sink on the shared StatisticsManager and read back with countEvents(). Two
 * tests also look at the images written to the settings file during a purchase.
 */
#include "PlaySceneFixture.h"
#include "support/FileWriteSeam.h"
#include "support/SettingsImages.h"

#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/AdsManager.h"
#include "src/monetisation/SalesPromotionDialogPackageOne.h"
#include "src/monetisation/SalesPromotionDialogPackageThree.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/play/GameFailDialog.h"
#include "src/play/GamePauseDialog.h"
#include "src/play/GameStoreDialog.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/play/PowerUpWithVideoAdsDialog.h"
#include "src/playfield/Vector.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// One event as the sink received it. The parameters are held by value, so they can still be read
// after the logging call has returned.
struct LoggedEvent {
    std::string name;
    StatisticsManager::Parameters params;
};

// Either state counts as started: a requested scene may still be pending or may already be in its
// transition when a test asks.
bool sceneChangeStarted()
{
    engine::Director* director = engine::Director::sharedDirector();
    return director->hasPendingScene() || director->isInTransition();
}

UserDataManager* user()
{
    return UserDataManager::sharedInstance();
}

} // namespace

// Buttons 0 to 3 are the VortelWind packs and 4 to 7 the laser aim packs, both in the sizes 5, 10,
// 25 and 100. Button 6, for instance, is the third laser aim pack and gives 25.
TEST(GameStorePackTableTest, ButtonsMapToPacks)
{
    struct Case {
        int button;
        int amount;
        PowerUpType type;
        bool lollipop;
    };
    // The rows for -1 and 8 lie just outside the eight packs and must give no amount and no type.
    const Case cases[] = {
        {-1, 0, PowerUpTypeNone, false},       {0, 5, PowerUpTypeVortelWind, true},
        {1, 10, PowerUpTypeVortelWind, true},  {2, 25, PowerUpTypeVortelWind, true},
        {3, 100, PowerUpTypeVortelWind, true}, {4, 5, PowerUpTypeLaserAim, false},
        {5, 10, PowerUpTypeLaserAim, false},   {6, 25, PowerUpTypeLaserAim, false},
        {7, 100, PowerUpTypeLaserAim, false},  {8, 0, PowerUpTypeNone, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameStoreDialog::getItemCountOfButton(c.button), c.amount) << c.button;
        EXPECT_EQ(GameStoreDialog::getPowerUpTypeOfButton(c.button), c.type) << c.button;
        EXPECT_EQ(GameStoreDialog::isLollipopButton(c.button), c.lollipop) << c.button;
        // The purchase type is the button number plus one even outside the range: -1 gives 0 and 8
        // gives 9.
        EXPECT_EQ(GameStoreDialog::getIAPTypeOfButton(c.button), c.button + 1) << c.button;
    }
}

// Adds an event log to the play scene fixture. What the base SetUp logs is not recorded, because
// the sink is installed after it.
class StoreAndVideoOfferTest : public PlaySceneFixture {
protected:
    void SetUp() override
    {
        PlaySceneFixture::SetUp();
        // The sink holds this fixture's address, so it has to be taken out again before the
        // fixture is destroyed. A null parameter pointer is stored as an empty set, which lets
        // countEvents() search every entry without a null check.
        StatisticsManager::sharedInstance()->setEventSink(
            [this](const std::string& name, const StatisticsManager::Parameters* params) {
                events_.push_back({name, params != nullptr ? *params : StatisticsManager::Parameters()});
            });
    }

    void TearDown() override
    {
        // The sink goes first, so nothing logged during the rest of the teardown is added to
        // events_.
        StatisticsManager::sharedInstance()->setEventSink(nullptr);
        AdsManager* ads = AdsManager::sharedInstance();
        // The ads manager is shared, so empty callbacks replace the ones in place before the base
        // class tears down. A later report then cannot reach a dialog of this test.
        ads->setCallbackWhenRewardAdsIsClosed([] {});
        ads->setCallbackWhenGetRewardOfVideoAds([] {});
        PlaySceneFixture::TearDown();
    }

    // Both power-ups unlocked, in a play scene built after the unlock.
    void unlockBothAndRestart()
    {
        // Adds just the shortfall: 20 stars get 30 more, while 50 or more stay as they are.
        if (user()->getStarsCount() < 50) {
            user()->addNewStars(50 - user()->getStarsCount());
        }
        startScene(GameManager::GameModeClassic, 0);
    }

    // A failed ASSERT leaves this helper but not the calling test, which runs on with the failure
    // recorded.
    static void emptyVortelWinds()
    {
        // The count is read once, so the loop ends even if a call consumes nothing; the check
        // after it then reports what is left.
        for (int count = user()->getVortelWindCount(); count > 0; --count) {
            user()->consumeOneVortelWind();
        }
        ASSERT_EQ(user()->getVortelWindCount(), 0);
    }

    // Without a key, every event of that name counts. With a key, the event must carry that
    // parameter with exactly this value; an event lacking the parameter is not counted.
    int countEvents(const std::string& name, const std::string& key = "", const std::string& value = "") const
    {
        int n = 0;
        for (const LoggedEvent& event : events_) {
            if (event.name != name) {
                continue;
            }
            const auto it = event.params.find(key);
            if (key.empty() || (it != event.params.end() && it->second == value)) {
                ++n;
            }
        }
        return n;
    }

    // store() and offer() ask the current game at each call, so they follow a scene restart where
    // a kept pointer would not. offer() gives null as long as no offer has been made.
    GameStoreDialog* store() const { return game()->getGameStoreDialog(); }
    PowerUpWithVideoAdsDialog* offer() const { return game()->getPowerUpWithVideoAdsDialog(); }

    // Calls the hit handler directly, so no ball has to be aimed and shot. The callers wait 1.6
    // seconds before they expect the fail dialog.
    void hitWall() { game()->onBallHitWallOrShooter(engine::Vec2(9000.0f, 0.0f), Vector(1.0f, 0.0f)); }

    // In logging order, over the whole test. A test that plays several rounds clears it between
    // them or compares with an earlier count.
    std::vector<LoggedEvent> events_;
};

TEST_F(StoreAndVideoOfferTest, LayoutFollowsTheAdsFlagAndPricesAreRebuiltAtEachShow)
{
    unlockBothAndRestart();
    // The expected layout is chosen by the stored flag, so the test holds for both states. The
    // columns mirror each other about the panel's middle in either case: 0.3 with 0.7, or 0.31
    // with 0.69.
    const bool adsRemoved = user()->isAdsRemoved();
    // This is the panel's width before scaling, the measure in which the column positions are
    // given.
    const float w = store()->getPanel()->getContentSize().width;
    EXPECT_FLOAT_EQ(store()->getVortelWindColumnX(), (adsRemoved ? 0.3f : 0.31f) * w);
    EXPECT_FLOAT_EQ(store()->getLaserAimColumnX(), (adsRemoved ? 0.7f : 0.69f) * w);
    // Four no-ads labels per unlocked power-up and the tip, or nothing at all.
    EXPECT_EQ(store()->getAdsLabels().size(), adsRemoved ? 0u : 9u);
    const float winWidth = director()->getWinSize().width;
    // Scaled, the panel takes 80 percent of the window's width: 432 points in a window 540 points
    // wide.
    EXPECT_FLOAT_EQ(store()->getPanel()->getScale() * w, 0.8f * winWidth);

    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->showGameStoreDialog(StoreDialogSourceSetting);
    ASSERT_NE(store()->getPriceLabel(1), nullptr);
    EXPECT_EQ(store()->getPriceLabel(1)->getString(), "$4.99");
    EXPECT_EQ(store()->getPriceLabel(7)->getString(), "$34.99");
    // Kept from the first show as the reference for the second one.
    const std::vector<std::string> firstTexts = labelTexts(store()->getPackButton(1)->getChildren());
    run(0.6f);
    // A bought pack's icon starts its flight where the icon stands with the store up.
    engine::Sprite* button = store()->getPackButton(6);
    // The icon's place is a fraction of the button's own size. Converting it through the button's
    // node brings in the scales and positions of its parents, so the result can be compared with
    // the store's own figure.
    const engine::Vec2 icon = button->convertToWorldSpace(
        engine::Vec2(0.28f * button->getContentSize().width, 0.6f * button->getContentSize().height));
    EXPECT_NEAR(store()->getButtonIconPositionInWorld(6).x, icon.x, 0.5f);
    EXPECT_NEAR(store()->getButtonIconPositionInWorld(6).y, icon.y, 0.5f);
    // The icon's scale on the button and the button's scale on the panel multiply to 0.52 of the
    // panel's scale.
    EXPECT_FLOAT_EQ(store()->getButtonIconScaleInWorld(6), 0.65f * 0.8f * store()->getPanelScale());
    store()->hide();
    run(0.6f);
    game()->showGameStoreDialog(StoreDialogSourceSetting);
    // Shown again, the pack reads as before: its price once, not a second label over the first.
    const std::vector<std::string> texts = labelTexts(store()->getPackButton(1)->getChildren());
    EXPECT_EQ(texts, firstTexts);
    // Needed besides the comparison above, which would also pass if both shows had the price
    // twice.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "$4.99"), 1);
    EXPECT_EQ(store()->getPriceLabel(1)->getParent(), store()->getPackButton(1));
}

// Runs with the user as the fixture leaves it, without unlockBothAndRestart(), so the VortelWind
// column is still locked.
TEST_F(StoreAndVideoOfferTest, LockedColumnShowsNoPricesAndItsPacksGrantNothing)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->showGameStoreDialog(StoreDialogSourceSetting);
    // A locked pack has no price label at all, rather than a hidden one, so callers of
    // getPriceLabel() have to expect null.
    EXPECT_EQ(store()->getPriceLabel(0), nullptr);
    // Touches are accepted half a second after the show. Tapping sooner would pass for the wrong
    // reason, as no pack reacts then.
    run(0.6f);
    const int vortelWinds = user()->getVortelWindCount();
    const int closings = user()->getCloseStoreWithoutPurchaseCount();
    tap(worldPosition(store()->getPackButton(0)));
    run(0.2f);
    EXPECT_EQ(user()->getVortelWindCount(), vortelWinds);
    // No key is given, so a grant from any source would be found.
    EXPECT_EQ(countEvents("GetPowerUp"), 0);
    // The click still counts: closing afterwards does not raise the closings count.
    tap(worldPosition(store()->getCloseButton()));
    EXPECT_EQ(user()->getCloseStoreWithoutPurchaseCount(), closings);
}

TEST_F(StoreAndVideoOfferTest, EmptyLollipopOpensTheStoreWhosePackIsGrantedAndFliesToTheHud)
{
    unlockBothAndRestart();
    emptyVortelWinds();
    ASSERT_TRUE(waitUntilReadyToShoot());
    // With no VortelWind left, the button opens the store instead of using one.
    game()->onVortelWindButtonClicked();
    EXPECT_TRUE(store()->isShown());
    EXPECT_EQ(store()->getSource(), StoreDialogSourceNoLollipop);
    EXPECT_TRUE(game()->isPaused());
    EXPECT_FALSE(game()->getButtonsManager()->isTouchEnabled());
    // Touches, the show event and the back key come half a second after the show.
    tap(worldPosition(store()->getPackButton(3)));
    // The tap came right after the show, before the store takes touches, so it bought nothing.
    EXPECT_EQ(user()->getVortelWindCount(), 0);
    run(0.5f);
    EXPECT_EQ(countEvents("StoreDialogShowUp", "Source", "NoLollipop"), 1);

    tap(worldPosition(store()->getPackButton(3)));
    EXPECT_EQ(user()->getVortelWindCount(), 100);
    // One event is logged for each unit granted, so the pack of 100 logs 100 events.
    EXPECT_EQ(countEvents("GetPowerUp", "Source", "Purchase"), 100);
    EXPECT_TRUE(user()->isAdsRemoved());
    // The purchase hides the labels but leaves them in the list, so the loop still has sprites to
    // check.
    for (const engine::Sprite* label : store()->getAdsLabels()) {
        EXPECT_FALSE(label->isVisible());
    }
    const int laserAims = user()->getLaserAimCount();
    tap(worldPosition(store()->getPackButton(4)));
    EXPECT_EQ(user()->getLaserAimCount(), laserAims + 5);
    // The pack under the end point is the one clicked.
    touches()->touchBegan(0, worldPosition(store()->getPackButton(0)));
    touches()->touchEnded(0, worldPosition(store()->getPackButton(5)));
    // The touch began on pack 0 and ended on pack 5, which gives 10 laser aims on top of the 5
    // from pack 4. The VortelWind count stays at 100, so pack 0 gave nothing.
    EXPECT_EQ(user()->getLaserAimCount(), laserAims + 15);
    EXPECT_EQ(user()->getVortelWindCount(), 100);

    const int closings = user()->getCloseStoreWithoutPurchaseCount();
    tap(worldPosition(store()->getCloseButton()));
    EXPECT_FALSE(store()->isShown());
    // A pack was clicked during this visit, so the closing is not counted as one without a
    // purchase.
    EXPECT_EQ(user()->getCloseStoreWithoutPurchaseCount(), closings);
    // The click mark is cleared on closing; left set, it would keep the next visit from being
    // counted.
    EXPECT_FALSE(store()->isPackButtonClicked());
    // The store has chosen its exit: neither a second tap nor the back key closes it again.
    tap(worldPosition(store()->getCloseButton()));
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_EQ(user()->getCloseStoreWithoutPurchaseCount(), closings);
    // The game resumes some time after the store reports itself hidden, so the pause is checked
    // after this wait and not straight after the tap.
    run(0.65f);
    EXPECT_FALSE(game()->isPaused());
    EXPECT_TRUE(game()->getButtonsManager()->isTouchEnabled());
}

TEST_F(StoreAndVideoOfferTest, ClosingWithoutAPackClickCountsOnlyWhileAPowerUpIsUnlocked)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    const int closings = user()->getCloseStoreWithoutPurchaseCount();
    // With no stars added both power-ups are locked and closing counts nothing. The 23 stars of
    // the second row unlock laser aim, and closing then counts once.
    const struct {
        int addStars;
        int expectedRise;
    } rows[] = {{0, 0}, {23, 1}};
    // The expected rises add up over the rows, because the closings count is never set back
    // between them.
    int rise = 0;
    for (const auto& row : rows) {
        user()->addNewStars(row.addStars);
        rise += row.expectedRise;
        game()->showGameStoreDialog(StoreDialogSourceSetting);
        run(0.6f);
        AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
        EXPECT_FALSE(store()->isShown());
        EXPECT_EQ(user()->getCloseStoreWithoutPurchaseCount(), closings + rise) << row.addStars;
        // Lets the store leave and the game resume before the next row opens it again.
        run(0.7f);
    }
}

TEST_F(StoreAndVideoOfferTest, StoreOverTheFailDialogGivesItsTouchBackAtOnce)
{
    unlockBothAndRestart();
    // With no VortelWind in hand, the play-on button has none to spend and leads to the store.
    emptyVortelWinds();
    ASSERT_TRUE(waitUntilReadyToShoot());
    hitWall();
    run(1.6f);
    GameFailDialog* fail = game()->getGameFailDialog();
    ASSERT_TRUE(fail->isShown());
    tap(worldPosition(fail->getPlayOnButton()));
    EXPECT_TRUE(store()->isShown());
    EXPECT_EQ(store()->getSource(), StoreDialogSourceSaveMe);
    EXPECT_TRUE(fail->isTouchDisabled());
    run(0.6f);
    tap(worldPosition(store()->getCloseButton()));
    // No time passes between the closing tap and this check: the fail dialog gets its touch back
    // in the same step, not after the store has moved out.
    EXPECT_FALSE(fail->isTouchDisabled());
    EXPECT_TRUE(fail->isShown());
}

TEST_F(StoreAndVideoOfferTest, RefusedOffersLogTheirReason)
{
    // The desktop never has a rewarded video ready, so every offer is refused with a reason.
    ASSERT_TRUE(runUntil([this] { return countEvents("PowerUpWithVideoAdsNotShowUpWhenLevelStart") > 0; }, 10.0f));
    // The reasons have an order: removed ads come first, then the locked laser aim, and the
    // missing video last. A user with ads removed and laser aim locked is therefore logged as
    // UserHasPayed.
    const char* levelStartReason =
        user()->isAdsRemoved() ? "UserHasPayed" : (user()->isLaserAimUnlocked() ? "VideoNotLoaded" : "LaserLocked");
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsNotShowUpWhenLevelStart", "Reason", levelStartReason), 1);
    run(1.0f);
    // Counted without a reason after another second, so a repeated attempt would show up whatever
    // reason it gave.
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsNotShowUpWhenLevelStart"), 1);
    // A refused offer is not even created, so offer() is still null here.
    EXPECT_EQ(offer(), nullptr);

    ASSERT_TRUE(waitUntilReadyToShoot());
    hitWall();
    run(1.6f);
    GameFailDialog* fail = game()->getGameFailDialog();
    ASSERT_TRUE(fail->isShown());
    // Closing the fail dialog first tries to show an offer. As that is refused, the level is left
    // at once, which is why the fail event and the scene change are checked without a wait.
    tap(worldPosition(fail->getCloseButton()));
    const char* failReason = user()->isAdsRemoved() ? "UserHasPayed" : "VideoNotLoaded";
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsNotShowUpWhenLevelFailed", "Reason", failReason), 1);
    EXPECT_EQ(countEvents("LevelFailAll"), 1);
    EXPECT_TRUE(sceneChangeStarted());
}

TEST_F(StoreAndVideoOfferTest, OfferedPowerUpFollowsTheSource)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    // The last row passes 6 as a bare number and expects laser aim, the same as NoTarget and
    // LevelStart; the other four sources offer VortelWind.
    const struct {
        VideoAdsDialogSource source;
        PowerUpType offered;
    } rows[] = {
        {VideoAdsDialogSourceNoTarget, PowerUpTypeLaserAim},
        {VideoAdsDialogSourceNoLollipop, PowerUpTypeVortelWind},
        {VideoAdsDialogSourceSaveMe, PowerUpTypeVortelWind},
        {VideoAdsDialogSourceSaveMeClose, PowerUpTypeVortelWind},
        {VideoAdsDialogSourceSaveMeReplay, PowerUpTypeVortelWind},
        {VideoAdsDialogSourceLevelStart, PowerUpTypeLaserAim},
        {static_cast<VideoAdsDialogSource>(6), PowerUpTypeLaserAim},
    };
    for (const auto& row : rows) {
        // Calls the show method directly, past the checks that would refuse the offer. The offer
        // is not hidden between rows, so each show has to set both icons and not just turn one on.
        game()->showPowerUpWithVideoAdsDialog(row.source);
        EXPECT_EQ(offer()->getOfferedPowerUp(), row.offered) << row.source;
        EXPECT_EQ(offer()->getLaserAimIcon()->isVisible(), row.offered == PowerUpTypeLaserAim) << row.source;
        EXPECT_EQ(offer()->getVortelWindIcon()->isVisible(), row.offered == PowerUpTypeVortelWind) << row.source;
        // The show event is logged in a later step of the show, so each row waits for it before
        // the next one begins.
        run(0.35f);
    }
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsDialogShowUp", "Source", "LevelStart"), 1);
}

TEST_F(StoreAndVideoOfferTest, VideoPaysOnlyAfterItsRewardAndItsCloseAndOnlyOnce)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    // Rules out an aim that was already active, so the one found at the end must come from the
    // video.
    ASSERT_FALSE(room()->isLaserAiming());
    game()->onPauseButtonClicked();
    game()->showPowerUpWithVideoAdsDialog(VideoAdsDialogSourceNoTarget);
    run(0.35f);
    AdsManager* ads = AdsManager::sharedInstance();

    // Closed without its reward: nothing, the offer stays up.
    tap(worldPosition(offer()->getVideoButton()));
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsDialogButtonClick", "Source", "NoTarget"), 1);
    ads->onRewardAdsIsClosed();
    // Twice as long as a paid offer needs to disappear, so an exit started by mistake would be
    // seen.
    run(0.5f);
    EXPECT_TRUE(offer()->isShown());

    // The reward alone pays nothing until the close report.
    tap(worldPosition(offer()->getVideoButton()));
    ads->onGetRewardOfVideoAds();
    run(0.5f);
    EXPECT_TRUE(offer()->isShown());
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsDialogVideoPlayed"), 0);
    // The close report after the reward completes the pair: the video is logged in this same call,
    // and the dialog leaves afterwards.
    ads->onRewardAdsIsClosed();
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsDialogVideoPlayed", "Source", "NoTarget"), 1);
    // Together with the next run this brackets the exit: the offer is still up 0.15 seconds after
    // the close report and gone at 0.25, with the laser aim given and the game resumed.
    run(0.15f);
    EXPECT_TRUE(offer()->isShown());
    run(0.1f);
    EXPECT_FALSE(offer()->isShown());
    EXPECT_TRUE(room()->isLaserAiming());
    EXPECT_TRUE(game()->getButtonsManager()->isLaserAimActive());
    EXPECT_FALSE(game()->isPaused());
    EXPECT_TRUE(user()->hasUserUsedTargetPowerUpToday());

    // A second pair of reports after the exit must not pay again, so the event count stays at one.
    ads->onGetRewardOfVideoAds();
    ads->onRewardAdsIsClosed();
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsDialogVideoPlayed"), 1);
}

TEST_F(StoreAndVideoOfferTest, OfferClosedFromPlayResumesAfterAPauseAndTakesOnlyItsFirstExit)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onPauseButtonClicked();
    game()->showPowerUpWithVideoAdsDialog(VideoAdsDialogSourceNoLollipop);
    run(0.35f);
    tap(worldPosition(offer()->getCloseButton()));
    EXPECT_FALSE(offer()->isShown());
    // A press after the exit was chosen does nothing, not even the video button.
    tap(worldPosition(offer()->getVideoButton()));
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsDialogButtonClick"), 0);
    // The resume comes between 0.25 and 0.35 seconds after the closing tap, although the offer
    // counts as hidden from the tap on.
    run(0.25f);
    EXPECT_TRUE(game()->isPaused());
    run(0.1f);
    EXPECT_FALSE(game()->isPaused());
}

TEST_F(StoreAndVideoOfferTest, OfferClosedAtOnceLeavesNoBackKeyEntry)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    AndroidBackKeyManager* keys = AndroidBackKeyManager::sharedInstance();
    // Other parts of the scene may have entries of their own, so the count is compared with this
    // one and not with zero.
    const size_t entries = keys->getCallbackCount();
    game()->onPauseButtonClicked();
    game()->showPowerUpWithVideoAdsDialog(VideoAdsDialogSourceNoLollipop);
    // Closes during the show, well before the 0.35 seconds the other tests give it. If the show's
    // later step still ran, it would leave a back key entry behind and the count would end one
    // higher.
    run(0.1f);
    tap(worldPosition(offer()->getCloseButton()));
    ASSERT_FALSE(offer()->isShown());
    run(0.5f);
    EXPECT_EQ(keys->getCallbackCount(), entries);
    EXPECT_FALSE(game()->isPaused());
}

TEST_F(StoreAndVideoOfferTest, OfferAfterAFailLeavesThroughTheFailExit)
{
    const struct {
        VideoAdsDialogSource source;
    } rows[] = {{VideoAdsDialogSourceSaveMeReplay}, {VideoAdsDialogSourceSaveMeClose}};
    for (const auto& row : rows) {
        startScene(GameManager::GameModeClassic, 0);
        // The sink records over both rounds. Without clearing, the second round would find the
        // first one's LevelFailAll and count two.
        events_.clear();
        ASSERT_TRUE(waitUntilReadyToShoot());
        hitWall();
        run(1.6f);
        ASSERT_TRUE(game()->getGameFailDialog()->isShown());
        // The offer is shown directly here, so the test itself turns off the touch of the fail
        // dialog beneath it.
        game()->getGameFailDialog()->disableTouch();
        game()->showPowerUpWithVideoAdsDialog(row.source);
        run(0.35f);
        AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
        // The second press must find the exit already taken; a second exit would log LevelFailAll
        // twice.
        AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
        EXPECT_EQ(countEvents("LevelFailAll"), 1) << row.source;
        EXPECT_TRUE(sceneChangeStarted()) << row.source;
        run(1.0f);
    }
}

TEST_F(StoreAndVideoOfferTest, PauseDialogPopsItsBubblesInAndOut)
{
    GamePauseDialog* pause = new GamePauseDialog();
    // Gives up the test's own reference, so the dialog is added to the scene before any time
    // passes.
    pause->autorelease();
    layer_->addPauseDialogToScene(pause);
    ASSERT_NE(pause->getPlayButton(), nullptr);
    ASSERT_NE(pause->getBackButton(), nullptr);
    EXPECT_FALSE(pause->getPlayButton()->isVisible());
    pause->showUp();
    EXPECT_TRUE(pause->isTouchEnabled());
    EXPECT_TRUE(pause->getPanel()->isVisible());
    // The bubbles' final scales follow the interface scale of the current window, so they are
    // worked out here and not written as fixed numbers.
    const float playScale = ScreenAdapter::sharedInstance()->getUiScale() * 0.7f;
    const float backScale = ScreenAdapter::sharedInstance()->getUiScale() * 0.6f;
    run(0.4f);
    EXPECT_NEAR(pause->getPlayButton()->getScale(), playScale, 1e-4f);
    EXPECT_NEAR(pause->getBackButton()->getScale(), backScale, 1e-4f);
    EXPECT_NEAR(pause->getPanel()->getScale(), pause->getPanelScale(), 1e-4f);
    // Taking the touch keeps it from what lies below the dialog.
    EXPECT_TRUE(pause->onTouchBegan(nullptr));
    pause->hide();
    // Touch goes off as soon as hide() is called, while the bubbles and the panel need up to half
    // a second to shrink to nothing.
    EXPECT_FALSE(pause->isTouchEnabled());
    run(0.5f);
    EXPECT_NEAR(pause->getPlayButton()->getScale(), 0.0f, 1e-4f);
    EXPECT_NEAR(pause->getBackButton()->getScale(), 0.0f, 1e-4f);
    EXPECT_NEAR(pause->getPanel()->getScale(), 0.0f, 1e-4f);
}

TEST_F(StoreAndVideoOfferTest, PromotionAfterAStorePurchaseSellsItsPackAndResumesPlay)
{
    unlockBothAndRestart();
    ASSERT_TRUE(waitUntilReadyToShoot());
    user()->setSalesPromotionEnabled();
    game()->onPauseButtonClicked();
    game()->showGameStoreDialog(StoreDialogSourceSetting);
    run(0.6f);
    // Buys a VortelWind pack. The promotion that follows is expected to offer the same power-up.
    tap(worldPosition(store()->getPackButton(1)));
    run(0.2f);
    // Every coin toss says yes from here on.
    engine::Random::setSystemRandomSource(engine::Random::scripted({1}));
    ASSERT_TRUE(SalesPromotionManager::sharedInstance()->shouldShowPromotionPackageOneDialog())
        << "the promotion switch is read when the manager is made, after it was turned on";
    tap(worldPosition(store()->getCloseButton()));
    // The promotion is made between 0.25 and 0.35 seconds after the store closes; until then its
    // getter returns null.
    run(0.25f);
    EXPECT_EQ(game()->getSalesPromotionPackageOneDialog(), nullptr);
    run(0.1f);
    SalesPromotionDialogPackageOne* offer = game()->getSalesPromotionPackageOneDialog();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->isShown());
    EXPECT_EQ(offer->getPurchasePowerUpType(), PowerUpTypeVortelWind);
    // Read from the offer's own package data, so the test does not depend on the size of the pack.
    const int granted = offer->getPackageInfo().baseCount + offer->getPackageInfo().bonusCount;
    const int before = user()->getVortelWindCount();
    run(0.35f);

    tap(worldPosition(offer->getPurchaseButton()));
    // The back key waits until the offer has gone.
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_TRUE(offer->isShown());
    // The goods arrive within 0.15 seconds of the tap, while the game is still paused; the offer
    // leaves and play resumes later.
    run(0.15f);
    EXPECT_EQ(user()->getVortelWindCount(), before + granted);
    EXPECT_TRUE(game()->isPaused());
    run(1.0f);
    EXPECT_FALSE(offer->isShown());
    EXPECT_FALSE(game()->isPaused());
    // Both start at values other than None, so finding None afterwards shows that the call wrote
    // them and that the last purchase has been forgotten.
    PowerUpType type = PowerUpTypeVortelWind;
    StoreItemType item = StoreItemTypeOneVortelWind;
    SalesPromotionManager::sharedInstance()->getLastPurchasedPackageInfo(type, item);
    EXPECT_EQ(type, PowerUpTypeNone);
    EXPECT_EQ(item, StoreItemTypeNone);
    user()->setSalesPromotionDisabled();
}

// Over the play scene too, every state the settings file passes through while an offer is
// bought holds the purchase with its goods or neither.
TEST_F(StoreAndVideoOfferTest, AnOfferBoughtInPlayReachesTheSettingsFileWholeOrNotAtAll)
{
    unlockBothAndRestart();
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onPauseButtonClicked();
    game()->showSalesPromotionPackageThreeDialog();
    SalesPromotionDialogPackageThree* offer = game()->getSalesPromotionPackageThreeDialog();
    run(0.6f);
    ASSERT_TRUE(offer->isShown());
    // The ads flag and the cool-down time stand for the purchase, and the two counts for its
    // goods. The order matters, as the checks below use these positions.
    const std::vector<const char*> keys = {"CFGAdsRemoved", "CFGPromotionCDRelativeTime", "CFGVortelWindCount",
                                           "CFGLaserAimCount"};
    // Reads the file itself and not the values in memory, as the test is about what was saved. If
    // the values cannot be read the result is an empty list, which the size check on the later
    // reading catches.
    const auto stored = [&keys] {
        engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
        return settingsimages::valuesIn(files->getStringFromFile(files->getWritablePath() + "user_data.json"), keys)
            .value_or(std::vector<std::string>());
    };
    const std::vector<std::string> before = stored();
    // Set up after the first reading and just before the tap, so its attempts cover the purchase
    // and not the preparation.
    FileWriteSeam seam;
    tap(worldPosition(offer->getPurchaseButton()));
    run(0.15f);
    const std::vector<std::string> after = stored();
    ASSERT_EQ(after.size(), keys.size());
    EXPECT_NE(before[0], after[0]) << "ads removed";
    EXPECT_NE(before[1], after[1]) << "cool-down ended";
    // The package may raise either power-up, so a change in one count is enough.
    EXPECT_TRUE(before[2] != after[2] || before[3] != after[3]) << "goods given";
    // Without at least one written image, the check for split ones would pass with nothing to look
    // at.
    EXPECT_GE(settingsimages::settingsImageCount(seam.attempts()), 1);
    // The readings before and after are the two states allowed. An image with the ads flag already
    // changed but the counts still old would be a split one.
    EXPECT_EQ(settingsimages::splitImages(seam.attempts(), keys, before, after), 0);
}

TEST_F(StoreAndVideoOfferTest, AStorePackReachesTheSettingsFileWholeOrNotAtAll)
{
    unlockBothAndRestart();
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onPauseButtonClicked();
    game()->showGameStoreDialog(StoreDialogSourceSetting);
    run(0.6f);
    // Pack 5 gives laser aims, so that count stands for the goods, and the other three record the
    // purchase. Here all four have to change.
    const std::vector<const char*> keys = {"CFGAdsRemoved", "CFGLaserAimCount", "CFGLastPurchasedPowerUp",
                                           "CFGLastPurchasedIAPType"};
    const auto stored = [&keys] {
        engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
        return settingsimages::valuesIn(files->getStringFromFile(files->getWritablePath() + "user_data.json"), keys)
            .value_or(std::vector<std::string>());
    };
    const std::vector<std::string> before = stored();
    FileWriteSeam seam;
    // Pack 5 is the laser aim pack of 10, so the VortelWind count is not among the watched keys.
    tap(worldPosition(store()->getPackButton(5)));
    run(0.2f);
    const std::vector<std::string> after = stored();
    ASSERT_EQ(after.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_NE(before[i], after[i]) << keys[i];
    }
    EXPECT_GE(settingsimages::settingsImageCount(seam.attempts()), 1);
    EXPECT_EQ(settingsimages::splitImages(seam.attempts(), keys, before, after), 0);
}

namespace {

// The sprites of the dialog node that are hidden now: the director's two flying icons among them.
std::vector<engine::Sprite*> hiddenSprites(engine::Node* dialogNode)
{
    // Must be collected before a flight starts: once visible, a flying icon can no longer be told
    // from the other sprites. Only direct children are looked at, and nodes that are not sprites
    // are passed over.
    std::vector<engine::Sprite*> hidden;
    for (engine::Node* node : dialogNode->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite != nullptr && !sprite->isVisible()) {
            hidden.push_back(sprite);
        }
    }
    return hidden;
}

// The one of them that a flight made visible.
engine::Sprite* visibleFlyingIcon(const std::vector<engine::Sprite*>& candidates)
{
    // Stays null when no icon is in flight, which the callers check. With two visible the test
    // fails, and the later one is returned.
    engine::Sprite* shown = nullptr;
    for (engine::Sprite* sprite : candidates) {
        if (sprite->isVisible()) {
            EXPECT_EQ(shown, nullptr) << "one icon in flight";
            shown = sprite;
        }
    }
    return shown;
}

} // namespace

TEST_F(StoreAndVideoOfferTest, TheTestFlightGoesFromTheWindowCentreToTheTargetButtonAndCountsNothing)
{
    unlockBothAndRestart();
    ASSERT_TRUE(waitUntilReadyToShoot());
    PlaySceneButtonsManager* hud = game()->getButtonsManager();
    const std::vector<engine::Sprite*> candidates = hiddenSprites(layer_->getDialogNode());
    engine::Sprite* laserAimButton = hud->getLaserAimButton();
    // The labels are read before the count is raised by 3. A refresh at the end of the flight
    // would show the new count and make the texts differ.
    const std::vector<std::string> labels = labelTexts(laserAimButton->getChildren());
    user()->addNewLaserAim(3);

    game()->testFlyPowerUpIcon();
    engine::Sprite* icon = visibleFlyingIcon(candidates);
    ASSERT_NE(icon, nullptr);
    const engine::Size window = director()->getWinSize();
    EXPECT_EQ(icon->getPosition(), engine::Vec2(0.5f * window.width, 0.5f * window.height));
    EXPECT_FLOAT_EQ(icon->getScale(), ScreenAdapter::sharedInstance()->getUiScale() * 0.4f);
    // The icon covers one window width per second, so the flight time in seconds is the distance
    // divided by the width: 270 points in a window 540 wide take half a second.
    const float flight = icon->getPosition().distance(hud->getTargetIconPosition()) / window.width;
    // The small extra lets the last frame of the flight pass, so the icon stands exactly at its
    // target.
    run(flight + 0.02f);
    EXPECT_NEAR(icon->getPositionX(), hud->getTargetIconPosition().x, 0.01f);
    EXPECT_NEAR(icon->getPositionY(), hud->getTargetIconPosition().y, 0.01f);
    EXPECT_NEAR(icon->getScale(), 0.77f * hud->getTargetIconScale(), 1e-4f);
    // The icon stays visible for a moment after landing and is hidden within this time.
    run(0.3f);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(labelTexts(laserAimButton->getChildren()), labels) << "no arrival step refreshes the count";
}

TEST_F(StoreAndVideoOfferTest, AStorePacksIconFliesFromItsButtonToItsPowerUp)
{
    unlockBothAndRestart();
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->showGameStoreDialog(StoreDialogSourceSetting);
    run(0.6f);
    PlaySceneButtonsManager* hud = game()->getButtonsManager();
    const std::vector<engine::Sprite*> candidates = hiddenSprites(layer_->getDialogNode());
    // The first and last pack of each column, so both ends of either range are sent to the right
    // button.
    const struct {
        int button;
        bool lollipop;
    } rows[] = {{0, true}, {3, true}, {4, false}, {7, false}};
    for (const auto& row : rows) {
        // Starts the flight alone, without a purchase, so neither the counts nor the store's state
        // change the picture.
        game()->flyIconFromStoreButtonToSceneButton(row.button);
        engine::Sprite* icon = visibleFlyingIcon(candidates);
        ASSERT_NE(icon, nullptr) << row.button;
        EXPECT_EQ(icon->getPosition(), store()->getButtonIconPositionInWorld(row.button)) << row.button;
        EXPECT_FLOAT_EQ(icon->getScale(), store()->getButtonIconScaleInWorld(row.button)) << row.button;
        const engine::Vec2 to = row.lollipop ? hud->getVortelWindIconPosition() : hud->getTargetIconPosition();
        run(icon->getPosition().distance(to) / director()->getWinSize().width + 0.02f);
        EXPECT_NEAR(icon->getPositionX(), to.x, 0.01f) << row.button;
        EXPECT_NEAR(icon->getPositionY(), to.y, 0.01f) << row.button;
        // The icon must be hidden again before the next row, or visibleFlyingIcon() would find two
        // in flight.
        run(0.3f);
    }
}

TEST_F(StoreAndVideoOfferTest, TheOffersOwnGrantGivesOneOfItsPowerUpAsWonByAVideo)
{
    // An offer that was never shown has no power-up chosen yet, so its grant must do nothing.
    PowerUpWithVideoAdsDialog unshown;
    unshown.giveItemToPlayerWhenPurchaseSuccess();
    EXPECT_EQ(countEvents("GetPowerUp"), 0) << "no offer before the first show";

    ASSERT_TRUE(waitUntilReadyToShoot());
    // Each row expects one unit of its own power-up and none of the other. In the event, type "1"
    // is laser aim and "0" is VortelWind.
    const struct {
        VideoAdsDialogSource source;
        int vortelWinds;
        int laserAims;
        const char* type;
    } rows[] = {{VideoAdsDialogSourceNoTarget, 0, 1, "1"}, {VideoAdsDialogSourceSaveMe, 1, 0, "0"}};
    for (const auto& row : rows) {
        game()->showPowerUpWithVideoAdsDialog(row.source);
        const int vortelWinds = user()->getVortelWindCount();
        const int laserAims = user()->getLaserAimCount();
        const int granted = countEvents("GetPowerUp", "Type", row.type);
        offer()->giveItemToPlayerWhenPurchaseSuccess();
        EXPECT_EQ(user()->getVortelWindCount(), vortelWinds + row.vortelWinds) << row.source;
        EXPECT_EQ(user()->getLaserAimCount(), laserAims + row.laserAims) << row.source;
        EXPECT_EQ(countEvents("GetPowerUp", "Type", row.type), granted + 1) << row.source;
        run(0.35f);
    }
    // Both grants are logged as won by a video, although no video was played here.
    EXPECT_EQ(countEvents("GetPowerUp", "Source", "VideoAds"), 2);
}

TEST_F(StoreAndVideoOfferTest, TheOfferMeasuresItsIconOnShowUpAndIgnoresTouchesWhileDisabled)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->showPowerUpWithVideoAdsDialog(VideoAdsDialogSourceNoLollipop);
    // The icon's world scale reads 1 until the show step measures it, so a flight that needs it
    // has to start after that step.
    EXPECT_FLOAT_EQ(offer()->getPowerUpIconScale(), 1.0f) << "not measured before the show step";
    run(0.35f);
    const engine::Sprite* icon = offer()->getVortelWindIcon();
    const engine::Vec2 world = offer()->getPanel()->convertToWorldSpace(icon->getPosition());
    EXPECT_NEAR(offer()->getPowerUpIconWorldPosition().x, world.x, 0.01f);
    EXPECT_NEAR(offer()->getPowerUpIconWorldPosition().y, world.y, 0.01f);
    // The measured scale is the icon's own scale times the panel's final one, that is, its size on
    // the screen.
    EXPECT_FLOAT_EQ(offer()->getPowerUpIconScale(), icon->getScale() * offer()->getPanelScale());
    const int shows = countEvents("PowerUpWithVideoAdsDialogShowUp", "Source", "NoLollipop");
    // Run a second time by hand, the show step logs its event again; it does not remember that it
    // has already run.
    offer()->onShowUp();
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsDialogShowUp", "Source", "NoLollipop"), shows + 1);

    offer()->disableTouch();
    EXPECT_FALSE(offer()->onTouchBegan(nullptr)) << "a disabled offer leaves the touch to others";
    tap(worldPosition(offer()->getVideoButton()));
    // The count is still zero because the tap was ignored and not put off: after touch is enabled
    // again, one new tap gives exactly one event.
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsDialogButtonClick"), 0);
    offer()->enableTouch();
    tap(worldPosition(offer()->getVideoButton()));
    EXPECT_EQ(countEvents("PowerUpWithVideoAdsDialogButtonClick", "Source", "NoLollipop"), 1);
}

TEST_F(StoreAndVideoOfferTest, TheShortFormsOfTheStoreBuildersActOnTheFirstUnlockedColumn)
{
    struct Case {
        int stars;
        // The first pack button of the expected column: 0 for VortelWind, 4 for laser aim.
        int first;
    };
    // Only laser aim unlocked: its column; both: the VortelWind column.
    const Case cases[] = {{23, 4}, {50, 0}};
    for (const Case& c : cases) {
        // Brings the total to the row's number: going from 23 to 50 adds 27.
        user()->addNewStars(c.stars - user()->getStarsCount());
        // Written before the scene starts, so the store is built without labels and those counted
        // below come from the direct call alone.
        user()->saveEncryptedIntValue(1, "CFGAdsRemoved");
        startScene(GameManager::GameModeClassic, 0);
        ASSERT_TRUE(store()->getAdsLabels().empty()) << "ads removed: built without labels";
        store()->addNoAdsLabels();
        // Four labels are one column's worth. The full build with both power-ups unlocked has
        // nine: four for each column and the tip.
        ASSERT_EQ(store()->getAdsLabels().size(), 4u) << c.stars;
        const float columnX = c.first == 0 ? store()->getVortelWindColumnX() : store()->getLaserAimColumnX();
        // The tags stand on the column's outer side: left of the VortelWind column.
        const float side = c.first == 0 ? -1.0f : 1.0f;
        // Pack 0's width serves for both columns. The tag's centre lies 0.65 of that width from
        // the column's middle, which is just beyond the button's edge at half a width.
        EXPECT_FLOAT_EQ(store()->getAdsLabels().front()->getPositionX(),
                        columnX + side * 0.65f * store()->getPackButton(0)->getContentSize().width);
        store()->updatePriceLabels();
        for (int i = 0; i < GameStoreDialog::kPackButtons; ++i) {
            // With laser aim as the first unlocked column, buttons 4 to 7 have prices and 0 to 3
            // have none; with both unlocked it is the other way round, as the short form fills one
            // column.
            const bool priced = i >= c.first && i < c.first + 4;
            EXPECT_EQ(store()->getPriceLabel(i) != nullptr, priced) << c.stars << " " << i;
        }
    }
}
