/*
 * Drives a whole leaderboard dialog the way the game does and reads back what the player would
 * see. Server replies go in through rankArrives(), time through steps(), and input through taps,
 * raw touches or the back key; labels, visibility and callback counts are then compared. Most of
 * the checks turn on two things: whether endless mode is unlocked, and whether the reply gives the
 * player a place, with a rank of -1 meaning none. State held in shared instances, such as
 * settings, the back key manager and the screen adapter, is set before the step that reads it.
 */
#include "LeaderboardDialogFixture.h"

#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/leagueui/LeaderboardTableCell.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/monetisation/SalesPromotionStarterPackButton.h"
#include "src/widgets/DigitsLabel.h"
#include "src/widgets/GrayscaleSprite.h"
#include "src/widgets/TableView.h"

#include "engine/sprites/Sprite.h"

namespace {

class LeaderboardDialogTest : public LeaderboardDialogFixture {};

} // namespace

TEST_F(LeaderboardDialogTest, CountdownShowsTheLargestUnitAndIsRewrittenOnlyWhenItChanges)
{
    // The largest unit that fits at least once wins and the rest is dropped: 90000 s is one day
    // and one hour and shows "1 day", 61 s shows "1 minute". Zero falls through to seconds and
    // takes the singular form.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{86400 + 3600, "End in: 1 day"}, {7200, "End in: 2 hours"}, {61, "End in: 1 minute"},
                 {59, "End in: 59 seconds"},      {0, "End in: 0 second"},   {3 * 86400, "End in: 3 days"}};
    for (const auto& c : cases) {
        rankArrives("{\"rank\":-1,\"endTime\":" + std::to_string(c.seconds) + "}");
        dialog_->updateLeagueRemainedTime();
        EXPECT_EQ(text(dialog_->getLeagueTimeLabel()), c.text) << c.seconds;
    }
    rankArrives(R"({"rank":-1,"endTime":7200})");
    dialog_->updateLeagueRemainedTime();
    // A text the dialog would not write itself marks the label. 7200 s and 7300 s both come to 2
    // whole hours, so the update must leave the mark in place; a rewrite with the same words would
    // show up here.
    dialog_->getLeagueTimeLabel()->setString("unchanged");
    rankArrives(R"({"rank":-1,"endTime":7300})");
    dialog_->updateLeagueRemainedTime();
    EXPECT_EQ(text(dialog_->getLeagueTimeLabel()), "unchanged") << "still 2 hours";
}

TEST_F(LeaderboardDialogTest, TheLeagueSizeHasCommasAndNoPlayersNoText)
{
    rankArrives(R"({"rank":-1,"endTime":60,"players":1234567})");
    dialog_->updateLeagueTotalPlayers();
    EXPECT_EQ(text(dialog_->getTotalPlayersLabel()), "1,234,567 players");
    // A size of 0 has to clear the text left by the reply before it, not just skip the update.
    rankArrives(R"({"rank":-1,"endTime":60,"players":0})");
    dialog_->updateLeagueTotalPlayers();
    EXPECT_EQ(text(dialog_->getTotalPlayersLabel()), "");
}

TEST_F(LeaderboardDialogTest, LockedEndlessModeGreysPlayAndKeepsItsMessage)
{
    int plays = 0;
    dialog_->setCallbackWhenPlayButtonClicked([&plays] { ++plays; });
    showDialog();
    EXPECT_TRUE(dialog_->getGrayPlayButton()->isVisible());
    EXPECT_FALSE(dialog_->getPlayButton()->isVisible());
    EXPECT_FALSE(dialog_->getFacebookButton()->isVisible());
    EXPECT_TRUE(allVisible(dialog_->getLockedMessageNodes(), true));
    // Locked mode still goes through loading and loaded. The status text is written as usual, but
    // its label stays hidden because the locked message is what the player is to see.
    dialog_->onStartLoadingData();
    rankArrives(R"({"rank":-1,"endTime":60})");
    steps(0.1f);
    EXPECT_TRUE(allVisible(dialog_->getLockedMessageNodes(), true)) << "loading and loaded keep them";
    EXPECT_EQ(text(dialog_->getStatusLabel()), "Loading...");
    EXPECT_FALSE(dialog_->getStatusLabel()->isVisible());
    tapOn(dialog_->getGrayPlayButton());
    EXPECT_EQ(plays, 0) << "the greyed Play ignores touches";
    // The player passes level 30 while the dialog is up: the hidden Play answers only once shown.
    unlockEndlessMode();
    tapOn(dialog_->getPlayButton());
    EXPECT_EQ(plays, 0);
}

TEST_F(LeaderboardDialogTest, TheStarterPackButtonGoesAndComesWholeWithTheOffer)
{
    // Checks the button together with both of its glows. A hidden glow must have no running
    // action, and a shown one exactly one, so showing the button twice must not stack a second
    // turn on the first.
    auto shownWhole = [](const SalesPromotionStarterPackButton* button, bool shown) {
        for (const engine::Sprite* glow : {button->getGlow(0), button->getGlow(1)}) {
            EXPECT_EQ(glow->isVisible(), shown);
            EXPECT_EQ(glow->getNumberOfRunningActions(), shown ? 1u : 0u) << "a glow turns only while shown";
        }
        EXPECT_EQ(button->isVisible(), shown);
    };
    // Made for a player without laser aim, the button starts hidden; once the offer is on and
    // endless mode open, showing the dialog brings it back.
    ASSERT_FALSE(dialog_->getStarterPackButton()->isVisible());
    unlockEndlessMode();
    ASSERT_TRUE(SalesPromotionManager::sharedInstance()->shouldShowStarterPackage());
    showDialog();
    shownWhole(dialog_->getStarterPackButton(), true);
    dialog_->hide();
    steps(0.5f);

    // Offered, but endless mode still locked: no part of the button shows.
    setProgress(23, 5);
    ASSERT_TRUE(SalesPromotionManager::sharedInstance()->shouldShowStarterPackage());
    // A second dialog is needed because the button takes its first visibility when it is made.
    // This one is made while the offer is on, so showUp() has a visible button to hide; in dialog_
    // it had started out hidden.
    LeaderboardDialog* locked = LeaderboardDialog::create();
    director()->getRunningScene()->addChild(locked);
    ASSERT_TRUE(locked->getStarterPackButton()->isVisible()) << "made while the offer is on";
    locked->showUp();
    shownWhole(locked->getStarterPackButton(), false);
}

TEST_F(LeaderboardDialogTest, UnlockedWithoutAPlaceShowsTheNoRankMessage)
{
    unlockEndlessMode();
    int plays = 0;
    dialog_->setCallbackWhenPlayButtonClicked([&plays] { ++plays; });
    showDialog();
    EXPECT_TRUE(dialog_->getPlayButton()->isVisible());
    EXPECT_TRUE(dialog_->getFacebookButton()->isVisible());
    // Compared with the setting and not with a fixed value: the badge shows exactly as long as the
    // connect bonus is uncollected.
    EXPECT_EQ(dialog_->getBonusBadge()->isVisible(), !settings()->hasCollectConnectFacebookBonus());
    rankArrives(R"({"rank":-1,"endTime":600,"players":12})");
    steps(0.1f);
    EXPECT_TRUE(dialog_->getTableView()->isVisible());
    EXPECT_TRUE(allVisible(dialog_->getNoRankMessageNodes(), true));
    EXPECT_TRUE(allVisible(dialog_->getLocalPlayerNodes(), false));
    EXPECT_EQ(text(dialog_->getTotalPlayersLabel()), "12 players");
    EXPECT_EQ(text(dialog_->getLeagueTimeLabel()), "End in: 10 minutes");
    tapOn(dialog_->getPlayButton());
    EXPECT_EQ(plays, 1);
}

TEST_F(LeaderboardDialogTest, APlacedGuestSeesTheirRowNameRankAndScore)
{
    unlockEndlessMode();
    // 0 is a valid player ID, not a sign of a missing one. A guest's name is 100000 plus the ID,
    // hence GUEST-100000 below.
    settings()->saveEndlessModePlayerID(0);
    settings()->saveEndlessModeServerToken("T");
    league()->updatePlayerInfoFromServer();
    showDialog();
    // Ranks in a reply count from 0 and are shown from 1: 0 becomes "Rank: 1" and 4 becomes "Rank:
    // 5".
    rankArrives(R"({"rank":0,"score":0,"endTime":600})");
    steps(0.1f);
    // The row shows; its frame stays hidden behind the avatar.
    for (const engine::Node* node :
         {static_cast<engine::Node*>(dialog_->getNameLabel()), static_cast<engine::Node*>(dialog_->getRankLabel()),
          static_cast<engine::Node*>(dialog_->getScoreDigits())})
        EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(allVisible(dialog_->getNoRankMessageNodes(), false));
    EXPECT_EQ(text(dialog_->getNameLabel()), "GUEST-100000");
    EXPECT_EQ(text(dialog_->getRankLabel()), "Rank: 1");
    EXPECT_EQ(dialog_->getScoreDigits()->getString(), "0") << "a score of 0 leaves the digits";
    rankArrives(R"({"rank":4,"score":12345,"endTime":600})");
    steps(0.1f);
    EXPECT_EQ(text(dialog_->getRankLabel()), "Rank: 5");
    EXPECT_EQ(dialog_->getScoreDigits()->getString(), "12,345");
    // A score of 0 does not touch the digits, so the 12,345 of the reply before stays. The first
    // reply passed the same way, with the digits still at their initial "0".
    rankArrives(R"({"rank":4,"score":0,"endTime":600})");
    steps(0.1f);
    EXPECT_EQ(dialog_->getScoreDigits()->getString(), "12,345");
    ASSERT_NE(dialog_->getAvatar(), nullptr) << "the guest's built-in avatar";
}

TEST_F(LeaderboardDialogTest, APlaceTooLargeForAnyLeagueShowsCut)
{
    unlockEndlessMode();
    settings()->saveEndlessModePlayerID(0);
    settings()->saveEndlessModeServerToken("T");
    league()->updatePlayerInfoFromServer();
    showDialog();
    // 2147483647 is the largest 32-bit int, so adding 1 to show the place would overflow. Both
    // numbers are cut to 9999999 instead, and only the player count gets commas.
    rankArrives(R"({"rank":2147483647,"score":10,"endTime":600,"players":2147483647})");
    steps(0.1f);
    EXPECT_EQ(text(dialog_->getRankLabel()), "Rank: 9999999");
    EXPECT_EQ(text(dialog_->getTotalPlayersLabel()), "9,999,999 players");
}

TEST_F(LeaderboardDialogTest, AFailedLoadIsRetriedByATapOnTheListOnly)
{
    int retries = 0;
    dialog_->setCallbackWhenTapToRetry([&retries] { ++retries; });
    showDialog();
    // A point 20 units inside the table's corner. The same spot is touched while loading and again
    // after the failure, so only the dialog's state can make the difference.
    const engine::Vec2 list = dialog_->getTableView()->getPosition() + engine::Vec2(20, 20);
    touches()->touchBegan(0, list);
    touches()->touchEnded(0, list);
    EXPECT_EQ(retries, 0) << "loading";
    league()->notifyRankInfoUpdateFailed();
    // The failure is not shown at once: 0.9 s after the notice the label still says it is loading,
    // and at 1.1 s it has changed. A test that looks for the failed state must step past this
    // delay.
    steps(0.9f);
    EXPECT_EQ(text(dialog_->getStatusLabel()), "Loading...");
    steps(0.2f);
    EXPECT_EQ(text(dialog_->getStatusLabel()), "Load failed, tap to retry.");
    EXPECT_TRUE(dialog_->isLoadFailed());
    EXPECT_FALSE(dialog_->getTableView()->isVisible());
    touches()->touchBegan(0, list);
    touches()->touchEnded(0, list);
    EXPECT_EQ(retries, 1);
    // A later success shows the table again; the failed flag waits for the next loading.
    rankArrives(R"({"rank":-1,"endTime":60})");
    steps(0.1f);
    EXPECT_TRUE(dialog_->getTableView()->isVisible());
    EXPECT_TRUE(dialog_->isLoadFailed());
}

TEST_F(LeaderboardDialogTest, BackKeyAndCloseButtonCloseTheShownDialog)
{
    int closes = 0;
    dialog_->setCallbackWhenCloseButtonClicked([&closes] { ++closes; });
    // The manager is a shared instance and may already hold callbacks, so the counts are compared
    // with this starting value.
    const size_t before = AndroidBackKeyManager::sharedInstance()->getCallbackCount();
    dialog_->showUp();
    steps(0.4f);
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_EQ(closes, 0) << "nothing reaches the dialog in its first 0.5 s";
    // Brings the time since showUp() to 0.6 s, past the first half second in which input is
    // ignored.
    steps(0.2f);
    EXPECT_EQ(AndroidBackKeyManager::sharedInstance()->getCallbackCount(), before + 1);
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_EQ(closes, 1);
    // The callback only counts, and asking to close does not hide the dialog by itself. It
    // therefore still answers the button after the back key, until hide() is called.
    tapOn(dialog_->getCloseButtonSprite());
    EXPECT_EQ(closes, 2);
    // Hiding must also take the back key callback out again, or a hidden dialog would go on
    // catching the key.
    dialog_->hide();
    EXPECT_EQ(AndroidBackKeyManager::sharedInstance()->getCallbackCount(), before);
    tapOn(dialog_->getCloseButtonSprite());
    EXPECT_EQ(closes, 2);
}

TEST_F(LeaderboardDialogTest, TheTopBarMakesRoomForACutoutInTheTopCentre)
{
    EXPECT_FLOAT_EQ(dialog_->getTopBarHeight(), 0.1f * kHeight) << "no cutout";
    const float s = ScreenAdapter::sharedInstance()->getUiScale();
    const int c = 30;
    // The cutout reaches from 480 down to 450, which makes it c = 30 deep. It has to be set before
    // create(), since that is where the new dialog lays out its top bar; dialog_ was made without
    // one and serves for comparison.
    ScreenAdapter::sharedInstance()->simulateCutout(nullptr, 140, 180, 480, 480 - c);
    auto* moved = LeaderboardDialog::create();
    director()->getRunningScene()->addChild(moved);
    // Cleared straight away so that the shared adapter does not carry the cutout any further. The
    // new dialog keeps the layout it was created with.
    ScreenAdapter::sharedInstance()->simulateCutout(nullptr, 0, 0, 0, 0);
    // Heights grow upwards, so this is the distance from the top edge of the window down to the
    // title block.
    const float q = kHeight - moved->getTitleBlock()->getPositionY();
    EXPECT_GE(q - c, 5.0f * s - 0.01f) << "the title block keeps 5 s below the cutout";
    EXPECT_GE(moved->getTopBarHeight(), q) << "and stays inside the bar";
    EXPECT_GT(moved->getTopBarHeight(), dialog_->getTopBarHeight());
}
