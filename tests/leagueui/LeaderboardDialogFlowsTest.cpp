/*
 * Plays whole flows of the leaderboard dialog frame by frame: collecting awards, Facebook login
 * and logout, rank replies, avatar pictures and the refresh countdown. A test taps buttons through
 * the touch dispatcher, reports the outside result itself through a manager or the JNI entry
 * point, and steps frames until the dialog has reacted. Such results wait as state in the shared
 * managers until a tick takes them up, so checks that depend on a tick need a `steps` call first.
 * Pairs of short steps sit just before and just after a delay to pin it down. Work on the network
 * thread is not tied to frames and is waited for with `waitUntil`.
 */
#include "LeaderboardDialogFixture.h"

#include "src/foundation/AndroidBackKeyManager.h"
#include "src/league/CachedImageManager.h"
#include "src/leagueui/FacebookLoginDialog.h"
#include "src/leagueui/FacebookLogoutDialog.h"
#include "src/league/FacebookManager.h"
#include "src/leagueui/LeaderboardAwardDialog.h"

#include "engine/sprites/Sprite.h"

#include <set>
#include <string>

#include <jni.h>

// Declared here so that a test can call the native entry point directly, in place of the Java
// side. C linkage is needed for the name to match the definition at link time.
extern "C" void Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookSendInvitationsSuccess(JNIEnv*, jclass,
                                                                                                   jint);

namespace {

class LeaderboardDialogFlowsTest : public LeaderboardDialogFixture {
protected:
    void SetUp() override
    {
        // Has to run first: it sets the progress back to nothing, which would undo the unlocking
        // below.
        LeaderboardDialogFixture::SetUp();
        // Gives picture requests a known prefix, by which a test can find them among the recorded
        // calls.
        LeagueSettings::setSocialGraphUrl("https://graph.test");
        unlockEndlessMode();
    }
    static FacebookManager* facebook() { return FacebookManager::sharedInstance(); }
    static const char* const kAward;
};

// The rank counts from zero, so 2 is shown as #3. Each lollipop pays one vortel wind and each
// target one laser aim, here two and one.
const char* const LeaderboardDialogFlowsTest::kAward = R"({"code":200,"rank":2,"lollipop":2,"target":1})";

} // namespace

TEST_F(LeaderboardDialogFlowsTest, AnAwardThatPaysNothingIsDeletedUnseen)
{
    showDialog();
    // Three ways to pay nothing: a negative rank despite its amounts, a valid rank with zero
    // amounts, and an amount without any rank.
    for (const char* award :
         {R"({"rank":-1,"lollipop":2,"target":2})", R"({"rank":0,"lollipop":0,"target":0})", R"({"lollipop":3})"}) {
        settings()->saveEndlessModeUncollectedReward(award);
        league()->notifyAwardQueryFinished();
        steps(0.1f);
        EXPECT_EQ(settings()->getEndlessModeUncollectedRewardString(), "") << award;
        EXPECT_FALSE(dialog_->getAwardDialog()->isShown()) << award;
        // The finished state is used up even when nothing is shown, so the next round's
        // notification counts as a new one.
        EXPECT_FALSE(league()->isAwardQueryFinished());
    }
}

TEST_F(LeaderboardDialogFlowsTest, CollectingAnAwardGrantsItOnce)
{
    // The counts live in settings that outlast a test, so the expectations are relative to what is
    // there at the start.
    const int vortelWinds = settings()->getVortelWindCount();
    const int laserAims = settings()->getLaserAimCount();
    showDialog();
    settings()->saveEndlessModeUncollectedReward(kAward);
    league()->notifyAwardQueryFinished();
    steps(0.1f);
    LeaderboardAwardDialog* award = dialog_->getAwardDialog();
    ASSERT_TRUE(award->isShown());
    EXPECT_EQ(text(award->getRankLabel()), "You have ranked at #3!");
    EXPECT_EQ(text(award->getLollipopCountLabel()), "x2");
    EXPECT_EQ(text(award->getTargetCountLabel()), "x1");
    EXPECT_FALSE(dialog_->isTouchEnabledFlag());
    steps(0.6f);
    tapOn(award->getCollectButton());
    // The second tap comes before any further frame. The check after another 3 s would also catch
    // a second grant that was merely late.
    tapOn(award->getCollectButton());
    EXPECT_TRUE(dialog_->getOwnedPowerUpsNode()->isVisible());
    // The grant falls within 0.55 s of the tap, well before the flight ends, and the count labels
    // are only compared once everything has landed.
    steps(0.55f);
    EXPECT_EQ(settings()->getVortelWindCount(), vortelWinds + 2) << "granted as the icons take off";
    EXPECT_EQ(settings()->getLaserAimCount(), laserAims + 1);
    // The saved award is gone by the time the counts have risen, so a restart in mid-flight would
    // find nothing to grant again.
    EXPECT_EQ(settings()->getEndlessModeUncollectedRewardString(), "");
    steps(3.0f);
    EXPECT_EQ(settings()->getVortelWindCount(), vortelWinds + 2) << "a second press grants nothing";
    EXPECT_EQ(text(dialog_->getVortelWindCountLabel()), "x" + std::to_string(vortelWinds + 2));
    EXPECT_EQ(text(dialog_->getLaserAimCountLabel()), "x" + std::to_string(laserAims + 1));
    EXPECT_FALSE(award->isShown());
    EXPECT_TRUE(dialog_->isTouchEnabledFlag());
    // The award query of a later refresh finds nothing left to collect.
    league()->notifyAwardQueryFinished();
    steps(0.1f);
    EXPECT_FALSE(award->isShown());
}

TEST_F(LeaderboardDialogFlowsTest, AnAwardPastWhatALeagueGivesIsShownAndGrantedCut)
{
    const int vortelWinds = settings()->getVortelWindCount();
    showDialog();
    // Both numbers are the largest int. The saved award is cut when it is taken up: the rank is
    // shown as 9999999 and the lollipops are limited to 999, on the label and in the grant alike.
    // The missing target does not stop the award from being shown.
    settings()->saveEndlessModeUncollectedReward(R"({"code":200,"rank":2147483647,"lollipop":2147483647})");
    league()->notifyAwardQueryFinished();
    steps(0.1f);
    LeaderboardAwardDialog* award = dialog_->getAwardDialog();
    ASSERT_TRUE(award->isShown());
    EXPECT_EQ(text(award->getRankLabel()), "You have ranked at #9999999!");
    EXPECT_EQ(text(award->getLollipopCountLabel()), "x999");
    steps(0.6f);
    tapOn(award->getCollectButton());
    steps(0.55f);
    EXPECT_EQ(settings()->getVortelWindCount(), vortelWinds + 999);
    steps(3.0f);
    // Shown directly, any place reads as one more than it.
    award->showUp(2147483647, 1, 1);
    // The cut belongs to reading the saved award and not to `showUp`, so this rank arrives whole.
    // One more than it does not fit an int, so the sum has to be made in a wider type.
    EXPECT_EQ(text(award->getRankLabel()), "You have ranked at #2147483648!");
}

TEST_F(LeaderboardDialogFlowsTest, AnAwardWaitsWhileAFacebookDialogIsOpen)
{
    showDialog();
    tapOn(dialog_->getFacebookButton());
    FacebookLoginDialog* login = dialog_->getFacebookLoginDialog();
    ASSERT_TRUE(login->isShown());
    EXPECT_FALSE(dialog_->isTouchEnabledFlag());
    settings()->saveEndlessModeUncollectedReward(kAward);
    league()->notifyAwardQueryFinished();
    // Longer than an award normally needs to appear, so the open login dialog is what holds it
    // back. The award is kept for later, not dropped.
    steps(0.6f);
    EXPECT_FALSE(dialog_->getAwardDialog()->isShown());
    // Runs the close button's callback directly instead of tapping the button.
    login->getCallbackWhenCloseButtonClicked()();
    EXPECT_FALSE(login->isShown());
    EXPECT_TRUE(dialog_->isTouchEnabledFlag());
    // 1.15 s and then 1.25 s after the close, either side of the 1.2 s delay.
    steps(1.15f);
    EXPECT_FALSE(dialog_->getAwardDialog()->isShown());
    steps(0.1f);
    EXPECT_TRUE(dialog_->getAwardDialog()->isShown()) << "offered 1.2 s after the close";
}

TEST_F(LeaderboardDialogFlowsTest, TheConnectBonusComesWithTheFirstLoginOnly)
{
    // A collected bonus stays collected for the rest of the process, so this flow can only be
    // played by a player who has not had it yet.
    ASSERT_FALSE(settings()->hasCollectConnectFacebookBonus());
    // The token lets the profile request go out after the login, and the next answer serves as
    // that profile, whose id 42 is awaited further down.
    JavaDoubles::setAnswer("FacebookManager.getFacebookTokenJNI", "FBT");
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", R"(200:{"id":"42","name":"Ann"})");
    const int laserAims = settings()->getLaserAimCount();
    showDialog();
    EXPECT_TRUE(dialog_->getBonusBadge()->isVisible());
    tapOn(dialog_->getFacebookButton());
    FacebookLoginDialog* login = dialog_->getFacebookLoginDialog();
    steps(0.6f);
    EXPECT_TRUE(login->getBonusIcon()->isVisible());
    tapOn(login->getLoginButton());
    EXPECT_FALSE(login->isTouchEnabled()) << "the login runs";
    EXPECT_TRUE(login->getDimmer().getWaitingIndicator()->isVisible());
    // The double never finishes a login by itself, so the result is reported by hand.
    facebook()->onLoginSuccess();
    EXPECT_TRUE(dialog_->isSyncingFacebookInfo()) << "from the success itself";
    // Counted from the success, the strip is out by 0.35 s, the laser aim is granted by 0.85 s and
    // the login dialog has gone by 3.85 s.
    steps(0.35f);
    EXPECT_TRUE(dialog_->getOwnedPowerUpsNode()->isVisible());
    steps(0.5f);
    EXPECT_EQ(settings()->getLaserAimCount(), laserAims + 1);
    EXPECT_TRUE(settings()->hasCollectConnectFacebookBonus());
    EXPECT_FALSE(dialog_->getBonusBadge()->isVisible());
    steps(3.0f);
    EXPECT_FALSE(login->isShown());
    EXPECT_TRUE(dialog_->isTouchEnabledFlag());
    EXPECT_EQ(text(dialog_->getLaserAimCountLabel()), "x" + std::to_string(laserAims + 1));
    // The profile arrives on the network thread; with no league token no sync goes out, and
    // nothing would ever end the syncing state.
    ASSERT_TRUE(waitUntil([] { return settings()->getUserFacebookID() == "42"; }));
    // Each poll runs one frame itself, since 1/60 s times 60 rounds to a single step. The syncing
    // state ends on a tick, so waiting without frames would never see it end.
    ASSERT_TRUE(waitUntil([this] {
        steps(1.0f / 60.0f);
        return !dialog_->isSyncingFacebookInfo();
    }));

    // A later login, with the bonus collected: no strip, no flight, the dialog hides 0.3 s on.
    settings()->saveUserHasDisconnectedWithFacebook();
    // The settings now say disconnected, so after reopening the Facebook button leads to the login
    // dialog and not to the logout one.
    dialog_->hide();
    showDialog();
    EXPECT_FALSE(dialog_->getBonusBadge()->isVisible());
    // The strip's resting height is kept to show afterwards that it never left its place for a
    // second bonus.
    const float stripY = dialog_->getOwnedPowerUpsNode()->getPositionY();
    tapOn(dialog_->getFacebookButton());
    steps(0.6f);
    EXPECT_FALSE(login->getBonusIcon()->isVisible());
    EXPECT_FALSE(login->getBonusLabel()->isVisible());
    tapOn(login->getLoginButton());
    facebook()->onLoginSuccess();
    // 0.25 s and then 0.35 s after the success, either side of the 0.3 s delay.
    steps(0.25f);
    EXPECT_TRUE(login->isShown());
    steps(0.1f);
    EXPECT_FALSE(login->isShown()) << "hidden 0.3 s after the success";
    EXPECT_TRUE(dialog_->isTouchEnabledFlag());
    steps(2.0f);
    EXPECT_FLOAT_EQ(dialog_->getOwnedPowerUpsNode()->getPositionY(), stripY) << "the strip stays down";
    EXPECT_EQ(settings()->getLaserAimCount(), laserAims + 1);
}

TEST_F(LeaderboardDialogFlowsTest, TheBackKeyDuringALoginLeavesNoDimmingBehind)
{
    showDialog();
    tapOn(dialog_->getFacebookButton());
    FacebookLoginDialog* login = dialog_->getFacebookLoginDialog();
    steps(0.6f);
    tapOn(login->getLoginButton());
    ASSERT_TRUE(login->getDimmer().getWaitingIndicator()->isVisible());
    // No login result is ever reported here, so closing by the back key has to clear the waiting
    // indicator and the mask by itself.
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    // Long enough for the mask to have faded out fully before its opacity is compared with 0.
    steps(1.5f);
    EXPECT_FALSE(login->isShown());
    EXPECT_FALSE(login->getDimmer().getWaitingIndicator()->isVisible());
    EXPECT_EQ(login->getDimmer().getMask()->getOpacity(), 0);
    EXPECT_EQ(dialog_->getFacebookLoginDialog()->getDimmer().getMask()->getOpacity(), 0);
    EXPECT_TRUE(dialog_->isTouchEnabledFlag());
}

TEST_F(LeaderboardDialogFlowsTest, ALogoutForgetsTheLinkAndTheLeagueIdentity)
{
    // The saved link is what makes the Facebook button open the logout dialog instead of the login
    // dialog.
    settings()->saveUserHasConnectedWithFacebook();
    settings()->saveUserFacebookID("42");
    settings()->saveUserFacebookName("Ann");
    settings()->saveEndlessModeServerToken("T");
    settings()->saveEndlessModePlayerID(5);
    showDialog();
    tapOn(dialog_->getFacebookButton());
    FacebookLogoutDialog* logout = dialog_->getFacebookLogoutDialog();
    ASSERT_TRUE(logout->isShown());
    steps(0.4f);
    tapOn(logout->getLogoutButton());
    EXPECT_FALSE(logout->isTouchEnabled());
    EXPECT_TRUE(logout->getDimmer().getWaitingIndicator()->isVisible());
    league()->notifyFacebookDisconnectSuccess();
    // 0.45 s and then 0.55 s after the result, either side of the 0.5 s delay.
    steps(0.45f);
    EXPECT_TRUE(logout->isShown()) << "the result runs 0.5 s after it arrives";
    steps(0.1f);
    EXPECT_FALSE(logout->isShown());
    EXPECT_FALSE(settings()->hasUserConnectedWithFacebook());
    EXPECT_EQ(settings()->getUserFacebookID(), "");
    EXPECT_EQ(settings()->getEndlessModePlayerID(), -1);
    EXPECT_EQ(settings()->getEndlessModeServerToken(), "");
    // The leaderboard's touches are looked at only now, 0.95 s after the result, because they may
    // come back later than the logout dialog disappears.
    steps(0.4f);
    EXPECT_TRUE(dialog_->isTouchEnabledFlag());
}

TEST_F(LeaderboardDialogFlowsTest, ARankReplyKeepsTheSavedFacebookIdentityInStepWithTheLeagues)
{
    struct Case {
        const char* name;
        bool connected;
        const char* reply; // the identity part of a rank reply
        bool connectedAfter;
        const char* idAfter;
        const char* nameAfter;
        bool identityKept; // the league identity (token, player and avatar id)
    };
    // Two things decide the outcome: whether this device is linked and whether the reply carries a
    // `fbuid`. When linked, the reply wins, so a different id or name is saved, and a missing
    // `fbuid` drops the link together with the league identity. When not linked, the reply changes
    // nothing, even if its id 77 differs from the saved 42.
    const Case cases[] = {
        {"the same identity", true, R"("fbuid":"42","nickname":"Ann")", true, "42", "Ann", true},
        {"another account linked elsewhere", true, R"("fbuid":"77","nickname":"Bob")", true, "77", "Bob", true},
        {"a new name only", true, R"("fbuid":"42","nickname":"Annie")", true, "42", "Annie", true},
        {"the link was dropped", true, R"("nickname":"Ann")", false, "", "", false},
        {"not linked here", false, R"("fbuid":"77","nickname":"Bob")", false, "42", "Ann", true},
    };
    showDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.connected ? settings()->saveUserHasConnectedWithFacebook()
                    : settings()->saveUserHasDisconnectedWithFacebook();
        // Each case writes the full starting state again, because an earlier one may have changed
        // or wiped it.
        settings()->saveUserFacebookID("42");
        settings()->saveUserFacebookName("Ann");
        settings()->saveEndlessModeServerToken("T");
        settings()->saveEndlessModePlayerID(5);
        settings()->saveEndlessModePlayerAvatarID(3);
        // Forgets the earlier cases' calls, so a login request found below was made for this
        // reply.
        JavaDoubles::reset();
        rankArrives(std::string(R"({"rank":4,"score":10,"players":9,"endTime":600,)") + c.reply + "}");
        // Three frames, as 0.05 times 60 is 3, which gives the dialog a tick to take the reply up.
        steps(0.05f);
        EXPECT_EQ(settings()->hasUserConnectedWithFacebook(), c.connectedAfter);
        EXPECT_EQ(settings()->getUserFacebookID(), c.idAfter);
        EXPECT_EQ(settings()->getUserFacebookName(), c.nameAfter);
        EXPECT_EQ(settings()->getEndlessModeServerToken(), c.identityKept ? "T" : "");
        EXPECT_EQ(settings()->getEndlessModePlayerID(), c.identityKept ? 5 : -1);
        EXPECT_EQ(settings()->getEndlessModePlayerAvatarID(), c.identityKept ? 3 : -1);
        if (!c.identityKept) {
            // Without a token the league is asked for a new player.
            EXPECT_TRUE(waitUntil([] {
                for (const std::string& call : JavaDoubles::calls())
                    if (call.find("auth/login?sign=") != std::string::npos)
                        return true;
                return false;
            }));
        }
    }
}

TEST_F(LeaderboardDialogFlowsTest, InvitationsSentSlideTheBarInASecondLaterForThreeSeconds)
{
    // The invite button sits on the logout dialog, which opens only for a linked player.
    settings()->saveUserHasConnectedWithFacebook();
    settings()->saveUserFacebookID("42");
    showDialog();
    tapOn(dialog_->getFacebookButton());
    FacebookLogoutDialog* logout = dialog_->getFacebookLogoutDialog();
    ASSERT_TRUE(logout->isShown());
    steps(0.4f);
    // Clears what opening the dialogs recorded, so the invitation has to be the one call in the
    // list.
    JavaDoubles::reset();
    tapOn(logout->getInviteButton());
    EXPECT_EQ(JavaDoubles::calls(), std::vector<std::string>{"FacebookManager.tryToSendInvitationsToFriendsJNI()"});
    engine::Sprite* bar = logout->getNotificationBar();
    const engine::Vec2 hidden = bar->getPosition();
    ASSERT_FALSE(bar->isVisible());
    // The checks below tell the bar's states apart by position, which works only if the two
    // resting places differ.
    ASSERT_NE(hidden, logout->getNotificationShownPosition());
    // Environment and class are null, so this path must get by without using either.
    Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookSendInvitationsSuccess(nullptr, nullptr, 3);

    // Counted from the report, the bar is still hidden at 0.95 s, sliding in at 1.05 s, settled at
    // 1.25 s and still there at 3.95 s. It is sliding out at 4.1 s and hidden again at 4.25 s.
    steps(0.95f);
    EXPECT_FALSE(bar->isVisible()) << "a second passes first";
    steps(0.1f);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_NE(bar->getPosition(), hidden) << "sliding in";
    steps(0.2f);
    EXPECT_EQ(bar->getPosition(), logout->getNotificationShownPosition());
    steps(2.7f); // 3.95 s after the report
    EXPECT_EQ(bar->getPosition(), logout->getNotificationShownPosition()) << "it stays 3 s";
    steps(0.15f);
    EXPECT_NE(bar->getPosition(), logout->getNotificationShownPosition()) << "sliding out";
    EXPECT_TRUE(bar->isVisible());
    steps(0.15f);
    EXPECT_EQ(bar->getPosition(), hidden);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(LeaderboardDialogFlowsTest, AFailedLogoutKeepsTheLink)
{
    settings()->saveUserHasConnectedWithFacebook();
    settings()->saveUserFacebookID("42");
    showDialog();
    tapOn(dialog_->getFacebookButton());
    steps(0.4f);
    tapOn(dialog_->getFacebookLogoutDialog()->getLogoutButton());
    // A failure closes the logout dialog and gives the touches back just as a success does. Only
    // the saved link and id are left alone.
    league()->notifyFacebookDisconnectFailed();
    steps(1.0f);
    EXPECT_FALSE(dialog_->getFacebookLogoutDialog()->isShown());
    EXPECT_TRUE(settings()->hasUserConnectedWithFacebook());
    EXPECT_EQ(settings()->getUserFacebookID(), "42");
    EXPECT_TRUE(dialog_->isTouchEnabledFlag());
}

TEST_F(LeaderboardDialogFlowsTest, PicturesThatArriveWhileHiddenAreTakenOnTheNextShownFrame)
{
    // Not a JFIF picture, so the cache keeps the default picture under the id.
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", "200:not a picture");
    settings()->saveUserHasConnectedWithFacebook();
    settings()->saveUserFacebookID("55");
    // Called while the dialog is still hidden, so the picture is requested and its id awaited
    // without any shown frame.
    dialog_->updateLocalPlayerAvatar();
    ASSERT_EQ(dialog_->getWaitingPictureFacebookIDs().count("55"), 1u);
    // The cache reports success even for bytes it could not use, because the default picture then
    // stands in under that id.
    ASSERT_TRUE(waitUntil([] { return CachedImageManager::sharedInstance()->hasPictureJustCachedSuccess("55"); }));
    // `steps` does not tick a hidden dialog, so the awaited id and the cache's success mark both
    // have to last until it is shown.
    steps(1.0f);
    EXPECT_EQ(dialog_->getWaitingPictureFacebookIDs().count("55"), 1u) << "hidden: nothing is looked at";
    dialog_->showUp();
    // A single frame is enough to take the picture, and it clears the awaited id and the cache's
    // success mark together.
    steps(1.0f / 60.0f);
    EXPECT_TRUE(dialog_->getWaitingPictureFacebookIDs().empty());
    EXPECT_FALSE(CachedImageManager::sharedInstance()->hasPictureJustCachedSuccess("55"));
    ASSERT_NE(dialog_->getAvatar(), nullptr) << "the cached picture, decoded from JPEG";
}

TEST_F(LeaderboardDialogFlowsTest, OnlyTheTablesRowsAskForPicturesAndAreAwaited)
{
    // A list of 200 Facebook players, ids from `first` on.
    auto list = [](int first) {
        // Builds one entry per player: with `first` at 7000 the list runs from 7000 to 7199.
        std::string entries;
        for (int i = 0; i < 200; ++i)
            entries += std::string(i == 0 ? "" : ",") + R"({"id":)" + std::to_string(i) + R"(,"fbuid":")" +
                       std::to_string(first + i) + R"("})";
        return R"({"rank":3,"fbuid":"55","nickname":"Me","endTime":600,"rankList":[)" + entries + "]}";
    };
    // The ids expected to be awaited are the player's own 55 and the first 50 of the list, such as
    // 7000 to 7049, so 51 in all. The other 150 players must not cause any request.
    auto firstRows = [](int first) {
        std::set<std::string> ids = {"55"};
        for (int i = 0; i < 50; ++i)
            ids.insert(std::to_string(first + i));
        return ids;
    };
    // The cache directory is the process's: another test may have left this picture.
    CachedImageManager::sharedInstance()->deleteCachedPicture("55");
    settings()->saveUserHasConnectedWithFacebook();
    settings()->saveUserFacebookID("55");
    settings()->saveUserFacebookName("Me");
    showDialog();
    // The player's own picture is awaited beside the rows' from the first reply on.
    std::set<std::string> shown;
    for (int first : {7000, 8000}) {
        SCOPED_TRACE(first);
        rankArrives(list(first));
        steps(0.2f);
        EXPECT_EQ(dialog_->getWaitingPictureFacebookIDs(), firstRows(first)) << "no earlier list's ids either";
        // Gathers the ids of both lists, since the calls checked below are recorded over both
        // rounds without a reset.
        shown.merge(firstRows(first));
    }
    const std::string graph = "processURLLoaderRequestJNI(https://graph.test/";
    for (const std::string& call : JavaDoubles::calls()) {
        const size_t from = call.find(graph);
        // Calls that do not go to the picture host are passed over.
        if (from == std::string::npos)
            continue;
        const size_t at = from + graph.size();
        EXPECT_EQ(shown.count(call.substr(at, call.find('/', at) - at)), 1u) << call;
    }
}

TEST_F(LeaderboardDialogFlowsTest, TheRankIsRefreshedEvery30ShownSecondsAnd5SecondsAfterTheLeagueEnds)
{
    showDialog();
    // `showDialog` has already used up 0.6 s, so this makes 20 s shown and leaves 10 of the 30.
    steps(19.4f);
    dialog_->hide();
    steps(20.0f);
    EXPECT_NEAR(dialog_->getRankRefreshCountdown(), 10.0f, 0.05f) << "hidden time does not count";
    // Showing the dialog again goes on with the old countdown instead of starting a new one.
    dialog_->showUp();
    steps(9.9f);
    EXPECT_NEAR(dialog_->getRankRefreshCountdown(), 0.1f, 0.05f);
    // Passes zero by 0.1 s, after which the countdown has started over at 30 and stands near 29.9.
    steps(0.2f);
    EXPECT_NEAR(dialog_->getRankRefreshCountdown(), 29.9f, 0.05f);
    rankArrives(R"({"rank":-1,"endTime":2})");
    steps(0.1f);
    // The end of the league is measured on the fixture's clock, so moving that by 3 s passes the 2
    // s of the reply without running the frames in between.
    clock().advance(3.0);
    steps(1.0f / 60.0f);
    // The frame that notices the end sets 5 s and already takes its own 1/60 s off.
    EXPECT_NEAR(dialog_->getRankRefreshCountdown(), 5.0f - 1.0f / 60.0f, 0.001f) << "the league has just ended";
}

TEST_F(LeaderboardDialogFlowsTest, ALoginThatEndsAfterTheDialogHasGoneReachesNobody)
{
    showDialog();
    tapOn(dialog_->getFacebookButton());
    steps(0.6f);
    tapOn(dialog_->getFacebookLoginDialog()->getLoginButton());
    // Takes the dialog out of the scene while its login is still running, so the result has nobody
    // left to go to.
    dialog_->removeFromParent();
    dialog_ = LeaderboardDialog::create();
    // Objects handed to the pool are released only when it drains, so this has to come before the
    // results are reported.
    engine::AutoreleasePool::root().drain();
    // All three outcomes are reported in turn, since each one takes its own way to a listener and
    // none may call into the removed dialog.
    facebook()->onLoginSuccess();
    facebook()->onLoginFailed();
    facebook()->onLoginCanceled();
    EXPECT_FALSE(settings()->hasCollectConnectFacebookBonus());
}
