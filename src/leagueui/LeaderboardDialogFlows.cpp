// The leaderboard dialog's per-frame polling and its award, login and logout flows.
#include "src/leagueui/LeaderboardDialog.h"

#include "src/foundation/PowerUpAcquireSource.h"
#include "src/foundation/PowerUpType.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/league/CachedImageManager.h"
#include "src/leagueui/FacebookLoginDialog.h"
#include "src/leagueui/FacebookLogoutDialog.h"
#include "src/league/FacebookManager.h"
#include "src/leagueui/LeaderboardAwardDialog.h"
#include "src/league/LeaderboardManager.h"
#include "src/leagueui/LeaderboardTableDataSource.h"
#include "src/monetisation/SalesPromotionStarterPackButton.h"
#include "src/gameui/FlyPowerUpIconManager.h"

#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <vector>

using engine::Vec2;

namespace {
// Delays are in seconds and are counted in the frame times that tick passes to the queue.
constexpr float kFailedStateDelay = 1.0f;
constexpr float kPictureRequestDelay = 0.1f;
constexpr float kLogoutResultDelay = 0.5f;
constexpr float kStepDelay = 0.5f;
constexpr float kMaskStepDelay = 0.2f;
constexpr float kAwardAfterDialogDelay = 1.0f;
constexpr float kSyncStartDelay = 0.3f;
constexpr float kLogoutSettleDelay = 0.3f;

UserDataManager* settings()
{
    return UserDataManager::sharedInstance();
}
LeaderboardManager* league()
{
    return LeaderboardManager::sharedInstance();
}
CachedImageManager* pictures()
{
    return CachedImageManager::sharedInstance();
}
// Replaces a callback that has done its work, so a second tap or a second landing icon calls an
// empty function instead of repeating the step.
void doNothing()
{
}
} // namespace

// The dialog's flows are chains of these delayed steps. The queue is advanced from tick, which
// returns early while the dialog is not shown, so a pending step gets no time from there until the
// dialog is shown again.
void LeaderboardDialog::runInFuture(std::function<void()> callback, float delay)
{
    queuedFunctions_.runInFuture(std::move(callback), delay);
}

void LeaderboardDialog::tickQueuedFunctions(float dt)
{
    queuedFunctions_.tickQueuedFunctions(dt);
}

// Runs the queued steps before polling for results. A step queued by a poll in this frame
// therefore gets its first share of time in the next frame, and its delay is not shortened by the
// current dt.
void LeaderboardDialog::tick(float dt)
{
    if (!isShown_)
        return;
    // A negative value means there is no remaining time to display, so the countdown is left
    // alone.
    if (leagueRemainedSeconds_ >= 0)
        updateLeagueRemainedTime();
    rankRefreshCountdown_ -= dt;
    // The countdown restarts from the full interval and does not carry over the overshoot, so one
    // very long frame leads to a single request rather than a burst.
    if (rankRefreshCountdown_ <= 0.0f) {
        league()->updateRankInfoFromServer();
        rankRefreshCountdown_ = kRankRefreshInterval;
    }
    tickQueuedFunctions(dt);
    tickLeaderboardWorkThreadState(dt);
    tickFacebookManagerWorkThreadState(dt);
    tickWaitingPictureFacebookIDs(dt);
    if (starterPackButton_ != nullptr && starterPackButton_->isVisible())
        starterPackButton_->tick(dt);
}

// --- league, profile and picture results

void LeaderboardDialog::tickLeaderboardWorkThreadState(float)
{
    // Results arrive as flags on the manager. Every branch resets the flag it handled, otherwise
    // the same result would be processed again in the next frame. Where success and failure are
    // both set, success is taken first and the failure waits for the next frame.
    LeaderboardManager* client = league();
    if (client->isPlayerInfoUpdated()) {
        client->resetPlayerInfoUpdatedState();
        // The rank list is requested once the player info is in; its answer is picked up by the
        // rank branch below in this or a later frame.
        client->updateRankInfoFromServer();
    } else if (client->isPlayerInfoUpdateFailed()) {
        client->resetPlayerInfoUpdateFailedState();
        runInFuture([this] { onUpdateDataFailed(); }, kFailedStateDelay);
    }

    if (client->isRankInfoUpdateSuccess()) {
        client->resetRankInfoUpdatedState();
        // The saved Facebook identity is reconciled first, so the refresh that follows works with
        // the corrected name and id.
        checkFacebookIdentity();
        updateRankInfo();
        runInFuture([this] { requestMissingPictures(); }, kPictureRequestDelay);
    } else if (client->isRankInfoUpdateFailed()) {
        client->resetRankInfoUpdateFailedState();
        runInFuture([this] { onUpdateDataFailed(); }, kFailedStateDelay);
    }

    // The flag is cleared even when the award could not be shown because a Facebook dialog is
    // open. Nothing is lost, since the reward text stays in the settings and
    // onFacebookDialogClosed tries again.
    if (client->isAwardQueryFinished()) {
        tryToShowEndlessModeAwardDialog();
        client->resetAwardQueryFinishState();
    }

    // The league did not accept the link, so it is undone on this device as well and the player's
    // name, avatar and table are redrawn without it. The saved player id and token are left as
    // they are, unlike after a logout.
    if (client->isSyncFacebookInfoWithServerFailed()) {
        isSyncingFacebookInfo_ = false;
        settings()->saveUserHasDisconnectedWithFacebook();
        settings()->saveUserFacebookID(std::string());
        settings()->saveUserFacebookName(std::string());
        updateLocalPlayerAvatar();
        updateLocalPlayerName();
        reloadTable();
        client->resetSyncFacebookInfoWithServerFailedState();
    } else if (client->isSyncFacebookInfoWithServerSuccess()) {
        isSyncingFacebookInfo_ = false;
        client->resetSyncFacebookInfoWithServerSuccessState();
    }

    // Both outcomes lead to the same delayed call. The lambda copies loggedOut because this local
    // no longer exists when the call runs.
    bool hasLogoutResult = false;
    bool loggedOut = false;
    if (client->isFacebookLogoutSuccess()) {
        client->resetFacebookLogoutSuccessState();
        hasLogoutResult = loggedOut = true;
    } else if (client->isFacebookLogoutFailed()) {
        client->resetFacebookLogoutFailedState();
        hasLogoutResult = true;
    }
    if (hasLogoutResult)
        runInFuture([this, loggedOut] { onFacebookLogoutResult(loggedOut); }, kLogoutResultDelay);
}

// Compares the saved Facebook id and name with what the league reports and lets the league win. If
// the saved pair is A and Ann while the league says A and Anna, Anna is saved. If the league
// reports an empty id, the link is dropped and a new player is requested.
void LeaderboardDialog::checkFacebookIdentity()
{
    // While a login is still being synced the league may not know the new link yet. Its empty id
    // would then look like a lost link and wipe the login that has just succeeded.
    if (isSyncingFacebookInfo_ || !settings()->hasUserConnectedWithFacebook())
        return;
    const LeaderboardPlayerInfo local = league()->getLocalPlayerInfo();
    if (settings()->getUserFacebookID() == local.facebookID && settings()->getUserFacebookName() == local.nickname)
        return;
    if (!local.facebookID.empty()) {
        settings()->saveUserFacebookName(local.nickname);
        settings()->saveUserFacebookID(local.facebookID);
        return;
    }
    // The league no longer knows this player's link: start again as a new guest.
    dropFacebookLinkOnThisDevice();
    // The old identity has to be gone before the request goes out. The answer comes back through
    // tickLeaderboardWorkThreadState, which then asks for a fresh rank list.
    settings()->saveEndlessModePlayerAvatarID(-1);
    settings()->saveEndlessModePlayerID(-1);
    settings()->saveEndlessModeServerToken("");
    league()->updatePlayerInfoFromServer();
}

void LeaderboardDialog::dropFacebookLinkOnThisDevice()
{
    settings()->saveUserHasDisconnectedWithFacebook();
    settings()->saveUserFacebookName(std::string());
    settings()->saveUserFacebookID(std::string());
}

void LeaderboardDialog::requestMissingPictures()
{
    // Only the table's rows show pictures: a longer list asks for no more, and an id of an
    // earlier list that no row shows is no longer awaited, so each frame's polling stays within
    // the rows (and the local player's own picture).
    LeaderboardManager* client = league();
    const int rows = std::min(client->getRankListLength(), static_cast<int>(LeaderboardTableDataSource::kRowCount));
    std::set<std::string> awaited;
    // The set is rebuilt from scratch, so a wait for the player's own picture has to be carried
    // over explicitly. It is kept if it was already pending, and no request is made for it here.
    const std::string ownId = settings()->hasUserConnectedWithFacebook() ? settings()->getUserFacebookID() : "";
    if (waitingPictureFacebookIDs_.count(ownId) != 0)
        awaited.insert(ownId);
    for (int row = 0; row < rows; ++row) {
        LeaderboardPlayerInfo entry;
        // Rows without a Facebook id have no picture to fetch.
        if (!client->getRankListEntry(row, entry) || entry.facebookID.empty())
            continue;
        // A row's own request may have brought its picture in meanwhile: it is still news to the
        // table, so it is waited for like the others.
        if (!pictures()->getCachedImageFilePath(entry.facebookID).empty()) {
            if (pictures()->hasPictureJustCachedSuccess(entry.facebookID))
                awaited.insert(entry.facebookID);
            continue;
        }
        // A picture that is still not cached is asked for again each time a new rank list brings
        // this method here.
        pictures()->cacheFacebookUserPictureAsynchronously(entry.facebookID);
        awaited.insert(entry.facebookID);
    }
    waitingPictureFacebookIDs_ = std::move(awaited);
}

void LeaderboardDialog::tickFacebookManagerWorkThreadState(float)
{
    FacebookManager* facebook = FacebookManager::sharedInstance();
    if (facebook->isUserProfileUpdateSuccess()) {
        // Without a sent sync no answer would ever end the syncing state.
        if (!league()->syncFacebookInfoWithServerAsynchronously())
            isSyncingFacebookInfo_ = false;
        updateLocalPlayerAvatar();
        updateLocalPlayerName();
        reloadTable();
        facebook->resetUserProfileUpdateSuccessState();
    } else if (facebook->isUserProfileUpdateFailed()) {
        // A failed profile update keeps the saved link but ends the syncing state at once, because
        // no sync request follows it.
        updateLocalPlayerAvatar();
        updateLocalPlayerName();
        reloadTable();
        facebook->resetUserProfileUpdateFailedState();
        isSyncingFacebookInfo_ = false;
    }
}

void LeaderboardDialog::tickWaitingPictureFacebookIDs(float)
{
    if (waitingPictureFacebookIDs_.empty())
        return;
    // Collecting the ids in a separate vector keeps the second loop valid even if a handler
    // replaces the whole set. Erasing an id that is no longer in the set does nothing.
    std::vector<std::string> arrived;
    for (const std::string& id : waitingPictureFacebookIDs_) {
        if (pictures()->hasPictureJustCachedSuccess(id))
            arrived.push_back(id);
    }
    // Handled after the pass: a success may ask for pictures again.
    for (const std::string& id : arrived) {
        onFacebookPictureCachedSuccess(id);
        // Takes the id off the manager's list of fresh pictures, so that a later
        // requestMissingPictures does not treat this picture as news and wait for it again.
        pictures()->removeHaveJustCachedUserID(id);
        waitingPictureFacebookIDs_.erase(id);
    }
}

void LeaderboardDialog::onFacebookPictureCachedSuccess(const std::string& facebookId)
{
    // The local player's avatar is also drawn outside the table, so a table reload alone would
    // leave it unchanged.
    if (settings()->hasUserConnectedWithFacebook() && facebookId == settings()->getUserFacebookID())
        updateLocalPlayerAvatar();
    reloadTable();
}

// --- flights

void LeaderboardDialog::flyIcon(bool target, const Vec2& from, engine::Sprite* toIcon, float fromScale,
                                std::function<void()> arrived)
{
    // The target icon's position is relative to its parent, so it goes through world space into
    // the root node's space. The start point is already in world space and needs just the second
    // conversion.
    const Vec2 to = rootNode_->convertToNodeSpace(toIcon->getParent()->convertToWorldSpace(toIcon->getPosition()));
    const Vec2 start = rootNode_->convertToNodeSpace(from);
    // The callback is set before the flight starts. Both flights of an award pass the same
    // handler, so it does not matter that the second call sets it again.
    flyIconManager_->setCallbackWhenIconReachTarget(std::move(arrived));
    if (target)
        flyIconManager_->flyTargetIcon(start, to, fromScale, toIcon->getScale());
    else
        flyIconManager_->flyLollipopIcon(start, to, fromScale, toIcon->getScale());
}

// --- league award

void LeaderboardDialog::tryToShowEndlessModeAwardDialog()
{
    // Leaves the stored reward untouched, so the award can still be offered after the open dialog
    // has closed.
    if (facebookLoginDialog_->isShown() || (facebookLogoutDialog_ != nullptr && facebookLogoutDialog_->isShown()))
        return;
    const std::string text = settings()->getEndlessModeUncollectedRewardString();
    if (text.empty())
        return;
    int rank = -1;
    int lollipop = 0;
    int target = 0;
    LeaderboardManager::getAwardInfo(text, rank, lollipop, target);
    // Ranks start at 0, and -1 means that none was read. Rank 0 with one target is shown, while
    // rank 4 with no lollipops and no targets is discarded. Clearing the text keeps an unusable
    // reward from being parsed again at every query.
    if (rank < 0 || (lollipop < 1 && target < 1)) {
        settings()->saveEndlessModeUncollectedReward(std::string());
        return;
    }
    // The reward text is not cleared until the icons fly, so another query result can arrive while
    // the award is on screen. Going on here would arm the collect button again and allow the same
    // reward to be credited twice.
    if (awardDialog_->isShown())
        return;
    fadeInBlackMask();
    // Touch on the leaderboard stays off through the whole award flow and comes back in
    // closeAwardDialog.
    isTouchEnabled_ = false;
    awardDialog_->setCallbackWhenClickCollectButton([this] { onCollectAward(); });
    SoundManager::sharedInstance()->playNewRecordSound();
    awardDialog_->showUp(rank, lollipop, target);
}

void LeaderboardDialog::onCollectAward()
{
    showUserOwnedPowerUps();
    // Disarms the button straight away. A second tap during the half second before the icons fly
    // would otherwise queue flyAwardIcons twice and add the reward twice.
    awardDialog_->setCallbackWhenClickCollectButton(doNothing);
    runInFuture([this] { flyAwardIcons(); }, kStepDelay);
}

// Credits the power-ups when the icons take off, not when they land, so the player owns them even
// if the animation never finishes. The displayed counts follow at the first landing.
void LeaderboardDialog::flyAwardIcons()
{
    const int lollipops = awardDialog_->getLollipopCount();
    const int targets = awardDialog_->getTargetCount();
    auto arrived = [this] { onFirstAwardIconArrived(); };
    if (lollipops >= 1) {
        flyIcon(false, awardDialog_->getLollipopIconWorldPosition(), vortelWindIcon_,
                awardDialog_->getLollipopIconScale(), arrived);
        settings()->addNewVortelWind(lollipops);
        StatisticsManager::sharedInstance()->onGetPowerUp(PowerUpTypeVortelWind, PowerUpAcquireSourceEndlessMode,
                                                          lollipops);
    }
    if (targets >= 1) {
        flyIcon(true, awardDialog_->getTargetIconWorldPosition(), laserAimIcon_, awardDialog_->getTargetIconScale(),
                arrived);
        settings()->addNewLaserAim(targets);
        StatisticsManager::sharedInstance()->onGetPowerUp(PowerUpTypeLaserAim, PowerUpAcquireSourceEndlessMode,
                                                          targets);
    }
    // Cleared after the power-ups have been added. From here on tryToShowEndlessModeAwardDialog
    // finds an empty text and returns.
    settings()->saveEndlessModeUncollectedReward(std::string());
    SoundManager::sharedInstance()->playPurchaseSuccessSound();
}

// With two icons in flight, the first to land closes the flow. One count update is enough because
// both amounts were added at take-off, and the callback is then emptied so that the second landing
// does not queue another close.
void LeaderboardDialog::onFirstAwardIconArrived()
{
    updateUserOwnedPowerUpCount();
    runInFuture([this] { closeAwardDialog(); }, kStepDelay);
    flyIconManager_->setCallbackWhenIconReachTarget(doNothing);
}

void LeaderboardDialog::closeAwardDialog()
{
    isTouchEnabled_ = true;
    awardDialog_->hide();
    hideUserOwnedPowerUps();
    runInFuture([this] { fadeOutBlackMask(); }, kStepDelay);
}

// --- Facebook login

void LeaderboardDialog::showFacebookLoginDialog()
{
    fadeInBlackMask();
    facebookLoginDialog_->showUp();
    // Both callbacks are set anew at every showing, because each is replaced with doNothing once
    // it has fired.
    facebookLoginDialog_->setCallbackWhenCloseButtonClicked([this] { onFacebookDialogClosed(facebookLoginDialog_); });
    facebookLoginDialog_->setCallbackWhenLoginSuccess([this] { onFacebookLoginSuccess(); });
}

// The close button of either Facebook dialog: the award that waited behind it is offered 1.2 s later.
void LeaderboardDialog::onFacebookDialogClosed(FacebookDialogLayer* dialog)
{
    dialog->hide();
    isTouchEnabled_ = true;
    runInFuture(
        [this] {
            fadeOutBlackMask();
            // The award check tests again for open dialogs, so reopening a Facebook dialog during
            // the wait just postpones the award.
            runInFuture([this] { tryToShowEndlessModeAwardDialog(); }, kAwardAfterDialogDelay);
        },
        kMaskStepDelay);
    // Prevents a second tap on the close button from queuing another fade and another award check.
    dialog->setCallbackWhenCloseButtonClicked(doNothing);
}

void LeaderboardDialog::onFacebookLoginSuccess()
{
    // From the success on, so a fast profile or sync reply cannot leave it set for good.
    isSyncingFacebookInfo_ = true;
    runInFuture([this] { onFacebookLoginSettled(); }, kSyncStartDelay);
    updateLocalPlayerAvatar();
    reloadTable();
    StatisticsManager::sharedInstance()->onFacebookLoginSuccess();
    facebookLoginDialog_->setCallbackWhenLoginSuccess(doNothing);
}

void LeaderboardDialog::onFacebookLoginSettled()
{
    // The connect bonus is given once. A player who already has it sees the dialog close here;
    // otherwise the dialog stays open as the starting point of the icon's flight, and
    // onConnectBonusArrived closes it.
    if (settings()->hasCollectConnectFacebookBonus()) {
        facebookLoginDialog_->hide();
        isTouchEnabled_ = true;
        runInFuture([this] { fadeOutBlackMask(); }, kMaskStepDelay);
        return;
    }
    showUserOwnedPowerUps();
    runInFuture([this] { flyConnectBonus(); }, kStepDelay);
}

void LeaderboardDialog::flyConnectBonus()
{
    flyIcon(true, facebookLoginDialog_->getBonusIconWorldPosition(), laserAimIcon_,
            facebookLoginDialog_->getBonusIconScale(), [this] { onConnectBonusArrived(); });
    settings()->addNewLaserAim(1);
    StatisticsManager::sharedInstance()->onGetPowerUp(PowerUpTypeLaserAim, PowerUpAcquireSourceEndlessMode, 1);
    // Saved in the same step as the bonus itself, so the next login takes the short way out in
    // onFacebookLoginSettled.
    settings()->setHasCollectConnectFacebookBonus();
    bonusBadge_->setVisible(false);
    SoundManager::sharedInstance()->playPurchaseSuccessSound();
}

void LeaderboardDialog::onConnectBonusArrived()
{
    updateUserOwnedPowerUpCount();
    // Closing takes two steps after the landing: the dialog and the power-up display go after 0.5
    // s, then touch returns and the mask fades another 0.5 s later, 1 s in total.
    runInFuture(
        [this] {
            facebookLoginDialog_->hide();
            hideUserOwnedPowerUps();
            runInFuture(
                [this] {
                    isTouchEnabled_ = true;
                    fadeOutBlackMask();
                },
                kStepDelay);
        },
        kStepDelay);
    flyIconManager_->setCallbackWhenIconReachTarget(doNothing);
}

// --- Facebook logout

void LeaderboardDialog::showFacebookLogoutDialog()
{
    // Without a dialog there would be no close step to give touch back, so it is restored here.
    if (facebookLogoutDialog_ == nullptr) {
        isTouchEnabled_ = true;
        return;
    }
    fadeInBlackMask();
    facebookLogoutDialog_->showUp();
    facebookLogoutDialog_->setCallbackWhenCloseButtonClicked([this] { onFacebookDialogClosed(facebookLogoutDialog_); });
    facebookLogoutDialog_->setCallbackWhenClickLogoutButton([this] { onFacebookLogoutPressed(); });
}

// Locks the dialog behind its own mask and indicator while the server is asked. The answer is seen
// by tickLeaderboardWorkThreadState, which calls onFacebookLogoutResult half a second later.
void LeaderboardDialog::onFacebookLogoutPressed()
{
    facebookLogoutDialog_->setTouchEnabledFlag(false);
    facebookLogoutDialog_->fadeInBlackMask();
    facebookLogoutDialog_->showWaitingIndicator();
    league()->logoutFacebookFromServerAsynchronously();
}

void LeaderboardDialog::onFacebookLogoutResult(bool success)
{
    if (facebookLogoutDialog_ == nullptr || !facebookLogoutDialog_->isShown())
        return;
    facebookLogoutDialog_->hideWaitingIndicator();
    facebookLogoutDialog_->fadeOutBlackMask();
    facebookLogoutDialog_->hide();
    if (success) {
        // The picture has to be deleted first, because its id is read from the settings and
        // dropFacebookLinkOnThisDevice empties that entry.
        pictures()->deleteCachedPicture(settings()->getUserFacebookID());
        dropFacebookLinkOnThisDevice();
        // The player returns to being a guest: id, token and avatar are reset before new player
        // info is requested, as in checkFacebookIdentity. After a failed logout this block is
        // skipped and the link stays.
        settings()->saveEndlessModePlayerID(-1);
        settings()->saveEndlessModeServerToken("");
        settings()->saveEndlessModePlayerAvatarID(-1);
        league()->updatePlayerInfoFromServer();
        updateRankInfo();
        reloadTable();
        league()->updateRankInfoFromServer();
    }
    // Runs after success and failure alike, so the leaderboard becomes usable again in either
    // case.
    runInFuture(
        [this] {
            fadeOutBlackMask();
            isTouchEnabled_ = true;
        },
        kLogoutSettleDelay);
}
