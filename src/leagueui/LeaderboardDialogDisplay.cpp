// The leaderboard dialog's showing and hiding, its display updates and its buttons.
#include "src/leagueui/LeaderboardDialog.h"

#include "src/router/GameManager.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StringUtilities.h"
#include "src/foundation/UserDataManager.h"
#include "src/league/CachedImageManager.h"
#include "src/leagueui/DialogDimmer.h"
#include "src/league/FacebookManager.h"
#include "src/league/LeaderboardManager.h"
#include "src/leagueui/LeaderboardTableCell.h"
#include "src/leagueui/LeagueNodes.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/monetisation/SalesPromotionStarterPackButton.h"
#include "src/widgets/DigitsLabel.h"
#include "src/widgets/GrayscaleSprite.h"
#include "src/widgets/TableView.h"
#include "src/widgets/VerticalScrollBar.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

using engine::Sprite;
using engine::Vec2;

namespace {
constexpr float kSlideInTime = 0.2f;
constexpr float kSlideOutTime = 0.15f;
constexpr float kSlideEaseRate = 2.0f;
// Longer than the 0.2 s slide-in, so touches begin about 0.3 s after the dialog has come to rest.
constexpr float kTouchDelay = 0.5f;
constexpr float kStripSlideTime = 0.2f;
constexpr float kPressedFactor = 0.9f;
constexpr const char* kDefaultPicture = "facebook_default_picture.jpg";

UserDataManager* settings()
{
    return UserDataManager::sharedInstance();
}
LeaderboardManager* league()
{
    return LeaderboardManager::sharedInstance();
}

// Names one unit only. With hours at 2 and days at 0 the text is "End in: 2 hours"; with all four
// at 0 it is "End in: 0 second", as the plural starts at 2.
std::string remainedTimeText(const TimeUtilities::RemainedTime& time)
{
    // Ordered from largest to smallest, because the loop takes the first entry that qualifies.
    const struct {
        int value;
        const char* unit;
    } units[] = {{time.days, " day"}, {time.hours, " hour"}, {time.minutes, " minute"}, {time.seconds, " second"}};
    // The seconds entry is recognised by its string pointer, not by its text, and it qualifies
    // with any value, so the loop returns by its fourth pass at the latest.
    for (const auto& unit : units) {
        // Only the largest unit is set; seconds stand even at 0.
        if (unit.value != 0 || unit.unit == units[3].unit)
            return "End in: " + std::to_string(unit.value) + unit.unit + (unit.value >= 2 ? "s" : "");
    }
    return std::string();
}

bool sameTime(const TimeUtilities::RemainedTime& a, const TimeUtilities::RemainedTime& b)
{
    return a.days == b.days && a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds;
}
} // namespace

bool LeaderboardDialog::isEndlessModeUnlocked() const
{
    return GameManager::sharedInstance()->isEndlessModeUnlocked();
}

void LeaderboardDialog::setCallbackWhenPlayButtonClicked(std::function<void()> callback)
{
    callbackWhenPlayButtonClicked_.set(std::move(callback));
}

void LeaderboardDialog::setCallbackWhenTapToRetry(std::function<void()> callback)
{
    callbackWhenTapToRetry_.set(std::move(callback));
}

// Works on set members only; a node created later has to be inserted and given its visibility
// separately, as updateLocalPlayerAvatar does.
void LeaderboardDialog::setNodesVisible(const std::set<engine::Node*>& nodes, bool visible)
{
    for (engine::Node* node : nodes)
        node->setVisible(visible);
}

void LeaderboardDialog::reloadTable()
{
    tableView_->reloadData();
}

// --- showing and hiding

void LeaderboardDialog::showUp()
{
    // The badge advertises the connect bonus, so it goes once the bonus has been collected.
    bonusBadge_->setVisible(!settings()->hasCollectConnectFacebookBonus());
    // Play and its grey twin swap here, so exactly one of them is visible for either unlock state.
    if (isEndlessModeUnlocked()) {
        facebookButton_->setVisible(true);
        // A window that has closed is left to the button's own tick.
        if (SalesPromotionManager::sharedInstance()->shouldShowStarterPackage())
            starterPackButton_->setVisible(true);
        grayPlayButton_->setVisible(false);
        playButton_->setVisible(true);
    } else {
        facebookButton_->setVisible(false);
        starterPackButton_->setVisible(false);
        grayPlayButton_->setVisible(true);
        playButton_->setVisible(false);
        setNodesVisible(lockedMessageNodes_, true);
    }
    // The list stays hidden behind the status label until updateRankInfo brings it back. The
    // label's text is not set here; the loading and failure methods do that.
    tableView_->setVisible(false);
    scrollBar_->setVisible(false);
    statusLabel_->setVisible(true);

    // A slide-out from a recent hide may still be running and would pull the node back towards the
    // hidden position. Setting the position afterwards makes each showing start from the same
    // place.
    rootNode_->stopAllActions();
    rootNode_->setPosition(hiddenPosition_);
    rootNode_->setVisible(true);
    rootNode_->runAction(engine::EaseOut::create(engine::MoveTo::create(kSlideInTime, shownPosition_), kSlideEaseRate));
    setVisible(true);
    // Set before the slide finishes, so the dialog counts as shown from the first frame.
    isShown_ = true;
    // Drops the delayed call of an earlier showUp, which would otherwise fire early for this
    // showing. That delay runs on the dialog itself, so stopping the root node's actions does not
    // reach it.
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kTouchDelay), engine::CallFunc::create([this] { onDialogIsShownUp(); })}));
}

void LeaderboardDialog::onDialogIsShownUp()
{
    setTouchEnabled(true);
    // Released first so that a guard still active from an earlier showing is replaced and not
    // stacked.
    backKeyGuard_.deactivate();
    backKeyGuard_.activate([this] { callBackOnClickCloseButton_(); });
}

void LeaderboardDialog::hide()
{
    // The back key is given up before the slide-out, so it cannot close a dialog that is already
    // leaving.
    backKeyGuard_.deactivate();
    // A hide inside the first 0.5 s must not be followed by the delayed registration.
    stopAllActions();
    setTouchEnabled(false);
    isShown_ = false;
    // Stops an unfinished slide-in so that two moves do not fight over the position. The slide-out
    // then starts wherever the node is, even halfway.
    rootNode_->stopAllActions();
    rootNode_->runAction(
        engine::EaseIn::create(engine::MoveTo::create(kSlideOutTime, hiddenPosition_), kSlideEaseRate));
}

// --- display updates

void LeaderboardDialog::onStartLoadingData()
{
    isLoadFailed_ = false;
    statusLabel_->setVisible(true);
    statusLabel_->setString("Loading...");
    leagueTimeLabel_->setVisible(false);
    // Emptied, not hidden, because updateLeagueTotalPlayers sets only the text and would not make
    // a hidden label visible again.
    totalPlayersLabel_->setString("");
    // Whether the player is ranked is unknown until the load ends, so both the row and the no-rank
    // message go. The locked message stays, as it does not depend on league data.
    setNodesVisible(localPlayerNodes_, false);
    setNodesVisible(noRankMessageNodes_, false);
}

void LeaderboardDialog::onUpdateDataFailed()
{
    statusLabel_->setVisible(true);
    statusLabel_->setString("Load failed, tap to retry.");
    // From here on releaseButtons treats a tap in the list area as a retry, until
    // onStartLoadingData clears the flag.
    isLoadFailed_ = true;
    // Forgets the old reading, so a first reading of 0 after a retry is not taken for a league
    // that has just ended.
    leagueRemainedSeconds_ = -1;
    leagueTimeLabel_->setVisible(false);
    totalPlayersLabel_->setString("");
    setNodesVisible(localPlayerNodes_, false);
    setNodesVisible(noRankMessageNodes_, false);
    tableView_->setVisible(false);
    scrollBar_->setVisible(false);
}

void LeaderboardDialog::updateRankInfo()
{
    statusLabel_->setVisible(false);
    tableView_->setVisible(true);
    scrollBar_->setVisible(true);
    reloadTable();
    // Must come before updateLeagueRemainedTime, which hides the label again when the time is
    // negative; the other way round, an outdated text would stay on screen.
    leagueTimeLabel_->setVisible(true);
    updateLeagueRemainedTime();
    updateLeagueTotalPlayers();
    // Without a row one message takes its place: the no-rank one if endless mode is unlocked,
    // otherwise the locked one.
    if (!showsLocalPlayerRow()) {
        setNodesVisible(localPlayerNodes_, false);
        if (isEndlessModeUnlocked())
            setNodesVisible(noRankMessageNodes_, true);
        else
            setNodesVisible(lockedMessageNodes_, true);
        return;
    }
    // The set is switched on before the avatar is rebuilt, because the rebuild hides avatarFrame_
    // and decides the new sprite's visibility itself.
    setNodesVisible(localPlayerNodes_, true);
    updateLocalPlayerAvatar();
    updateLocalPlayerName();
    updateLocalPlayerRank();
    updateLocalPlayerScore();
    setNodesVisible(noRankMessageNodes_, false);
}

void LeaderboardDialog::updateLeagueRemainedTime()
{
    if (leagueTimeLabel_ == nullptr)
        return;
    const int secs = league()->getRemainedSecondsToLeagueEnd();
    // Fires once per league end. If the last reading was 1 and this one is 0, the countdown
    // becomes 5; on the next call the last reading is 0, the test fails and the countdown is left
    // to run.
    if (secs <= 0 && leagueRemainedSeconds_ >= 1)
        rankRefreshCountdown_ = kRefreshAfterLeagueEnd;
    // Stored only after the comparison above, which needs the previous value.
    leagueRemainedSeconds_ = secs;
    // Negative means there is no time to show. Zero is still displayed, as the end of the
    // countdown.
    if (secs < 0) {
        leagueTimeLabel_->setVisible(false);
        totalPlayersLabel_->setString("");
        return;
    }
    TimeUtilities::RemainedTime split;
    split.update(secs);
    // Skips the label when the visible unit has not changed. The check for empty text covers the
    // first call, where the split may equal the stored one although nothing has been written yet.
    if (sameTime(split, shownRemainedTime_) && !leagueTimeLabel_->getString().empty())
        return;
    shownRemainedTime_ = split;
    leagueTimeLabel_->setString(remainedTimeText(split));
}

void LeaderboardDialog::updateLeagueTotalPlayers()
{
    const int players = league()->getPlayersCount();
    totalPlayersLabel_->setString(players < 1 ? std::string()
                                              : StringUtilities::intToCommaSeperatedString(players) + " players");
}

void LeaderboardDialog::updateLocalPlayerName()
{
    const LeaderboardPlayerInfo local = league()->getLocalPlayerInfo();
    // A negative player ID means there is no local player yet; the label then keeps its text.
    if (nameLabel_ == nullptr || local.playerID < 0)
        return;
    nameLabel_->setString(settings()->hasUserConnectedWithFacebook() ? settings()->getUserFacebookName()
                                                                     : LeaderboardTableCell::guestName(local.playerID));
}

void LeaderboardDialog::updateLocalPlayerRank()
{
    const int rank = league()->getLocalPlayerInfo().rank;
    if (rankLabel_ == nullptr || rank < 0)
        return;
    // Ranks count from 0, so rank 0 reads "Rank: 1". Widening before the addition keeps the
    // largest int from overflowing.
    rankLabel_->setString("Rank: " + std::to_string(static_cast<long long>(rank) + 1));
}

void LeaderboardDialog::updateLocalPlayerScore()
{
    const int score = league()->getLocalPlayerInfo().score;
    // A score below 1 leaves the digits as they were.
    if (scoreDigits_ != nullptr && score >= 1)
        scoreDigits_->setNumberWithComma(score);
}

void LeaderboardDialog::updateLocalPlayerAvatar()
{
    if (avatar_ != nullptr) {
        avatar_->removeFromParent();
        // The set must forget the old sprite, or the next setNodesVisible would call into a node
        // that may already be destroyed.
        localPlayerNodes_.erase(avatar_);
        avatar_ = nullptr;
    }
    // The frame is not displayed but still supplies the avatar's position and width. For a frame
    // 100 wide at scale 0.5, the avatar is fitted to 0.9 * 100 * 0.5 = 45.
    avatarFrame_->setVisible(false);
    const float size = 0.9f * avatarFrame_->getContentSize().width * avatarFrame_->getScale();
    const LeaderboardPlayerInfo local = league()->getLocalPlayerInfo();
    if (settings()->hasUserConnectedWithFacebook()) {
        const std::string id = settings()->getUserFacebookID();
        avatar_ = LeagueNodes::cachedPicture(id);
        // Not in the cache: the default picture stands in. With a known ID the picture is
        // requested and the ID noted as waiting; with an empty ID there is nothing to request by,
        // so the profile is fetched first.
        if (avatar_ == nullptr) {
            avatar_ = LeagueNodes::pictureFromFile(kDefaultPicture);
            if (!id.empty()) {
                waitingPictureFacebookIDs_.insert(id);
                CachedImageManager::sharedInstance()->cacheFacebookUserPictureAsynchronously(id);
            } else {
                FacebookManager::sharedInstance()->getUserProfileAsynchronously();
            }
        }
    } else if (local.avatarID >= 0) {
        avatar_ = Sprite::createWithSpriteFrameName(LeaderboardManager::getAvatarSpriteFrameName(local.avatarID));
    }
    // A guest with a negative avatar ID ends here, with avatar_ null and nothing added to the set.
    if (avatar_ == nullptr)
        return;
    LeagueNodes::fitWidth(avatar_, size);
    avatar_->setPosition(avatarFrame_->getPosition());
    rootNode_->addChild(avatar_, 3);
    localPlayerNodes_.insert(avatar_);
    // A new sprite starts visible, so it has to be hidden when the row it belongs to is not
    // showing.
    if (!showsLocalPlayerRow())
        avatar_->setVisible(false);
}

bool LeaderboardDialog::showsLocalPlayerRow() const
{
    // While endless mode is locked its message stands where the row would, in the bottom bar.
    return league()->getLocalPlayerInfo().rank >= 0 && isEndlessModeUnlocked();
}

void LeaderboardDialog::updateUserOwnedPowerUpCount()
{
    vortelWindCountLabel_->setString("x" + std::to_string(settings()->getVortelWindCount()));
    laserAimCountLabel_->setString("x" + std::to_string(settings()->getLaserAimCount()));
}

void LeaderboardDialog::showUserOwnedPowerUps()
{
    ownedPowerUpsNode_->stopAllActions();
    ownedPowerUpsNode_->setVisible(true);
    // Restarts from the hidden position even if an earlier slide was cut short, and the counts are
    // refreshed before the strip comes into view.
    ownedPowerUpsNode_->setPosition(powerUpsHiddenPosition_);
    updateUserOwnedPowerUpCount();
    ownedPowerUpsNode_->runAction(
        engine::EaseBackOut::create(engine::MoveTo::create(kStripSlideTime, powerUpsShownPosition_)));
}

void LeaderboardDialog::hideUserOwnedPowerUps()
{
    // Slides out from wherever the strip is now. The node is only moved and stays flagged visible.
    ownedPowerUpsNode_->stopAllActions();
    ownedPowerUpsNode_->runAction(
        engine::EaseBackIn::create(engine::MoveTo::create(kStripSlideTime, powerUpsHiddenPosition_)));
}

void LeaderboardDialog::fadeInBlackMask()
{
    blackMask_->fadeIn();
}

void LeaderboardDialog::fadeOutBlackMask()
{
    blackMask_->fadeOut();
}

void LeaderboardDialog::updateScrollBar()
{
    scrollBar_->update(tableView_->getPositionPercent());
}

bool LeaderboardDialog::isTouchProcessedByControlLayer(engine::Touch*) const
{
    return false;
}

// --- touches

void LeaderboardDialog::pressButtons(const Vec2& p)
{
    // May be null; the loop checks the pointer before using it.
    Sprite* starterPack = starterPackButton_->getButtonSprite();
    // Play is judged by the unlock state, the other buttons by visibility. The points and the
    // bounding boxes must share the root node's coordinate space for the hit test to hold.
    const struct {
        Sprite* button;
        float scale;
        bool pressable;
    } buttons[] = {{closeButton_, closeButtonScale_, closeButton_->isVisible()},
                   {playButton_, playButtonScale_, isEndlessModeUnlocked()},
                   {facebookButton_, facebookButtonScale_, facebookButton_->isVisible()},
                   {starterPack, starterPackButtonScale_, starterPackButton_->isVisible()}};
    for (const auto& entry : buttons) {
        // Runs again on each move, so the pressed look follows the finger on and off a button.
        if (entry.button != nullptr && entry.pressable)
            LeagueNodes::showPressed(entry.button, entry.scale, entry.button->boundingBox().containsPoint(p),
                                     kPressedFactor);
    }
}

bool LeaderboardDialog::releaseButton(Sprite* button, float scale, const Vec2& p)
{
    if (button == nullptr)
        return false;
    // The scale is restored before the hit test, so the test uses the full size. A centred button
    // 100 wide drawn at 0.9 reaches 45 from its centre; a release at 47 hits only because the box
    // is back to 50.
    button->setScale(scale);
    return button->boundingBox().containsPoint(p);
}

void LeaderboardDialog::releaseButtons(const Vec2& p)
{
    SoundManager* sound = SoundManager::sharedInstance();
    // The checks are separate ifs, not a chain, so the later ones still run after a hit.
    // Visibility is tested first, which leaves a hidden button's scale alone.
    if (closeButton_->isVisible() && releaseButton(closeButton_, closeButtonScale_, p)) {
        sound->playMenuClickSound();
        callBackOnClickCloseButton_();
    }
    // The release asks what the press asked: a locked Play does nothing.
    if (isEndlessModeUnlocked() && playButton_->isVisible() && releaseButton(playButton_, playButtonScale_, p)) {
        sound->playMenuClickSound();
        callbackWhenPlayButtonClicked_();
    }
    if (facebookButton_->isVisible() && releaseButton(facebookButton_, facebookButtonScale_, p)) {
        sound->playMenuClickSound();
        // Cleared before the dialog opens so that further touches do not reach the buttons behind
        // it.
        isTouchEnabled_ = false;
        if (settings()->hasUserConnectedWithFacebook())
            showFacebookLogoutDialog();
        else
            showFacebookLoginDialog();
    }
    if (starterPackButton_->isVisible() &&
        releaseButton(starterPackButton_->getButtonSprite(), starterPackButtonScale_, p)) {
        sound->playMenuClickSound();
        // Touches are shut off before the scene change starts, so a second tap cannot request it
        // again.
        isTouchEnabled_ = false;
        GameManager::sharedInstance()->enterSalesPromotionSceneFromLeaderboardDialogStarterPack();
    }
    // Outside the failed state a tap on the list does nothing here.
    if (isLoadFailed_ && engine::Rect(listViewPosition_, listViewSize_).containsPoint(p)) {
        callbackWhenTapToRetry_();
        sound->playMenuClickSound();
    }
}

bool LeaderboardDialog::onTouchBegan(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return false;
    pressButtons(rootNode_->convertTouchToNodeSpace(touch));
    // Claims a touch wherever it lands, not just on buttons, because the retry tap on the list is
    // decided at release.
    return true;
}

void LeaderboardDialog::onTouchMoved(engine::Touch* touch)
{
    // The flag is tested again because it can be cleared while a finger is still down.
    if (touch != nullptr && isTouchEnabled_)
        pressButtons(rootNode_->convertTouchToNodeSpace(touch));
}

void LeaderboardDialog::onTouchEnded(engine::Touch* touch)
{
    // With the flag cleared, the release is ignored and no button action runs.
    if (touch != nullptr && isTouchEnabled_)
        releaseButtons(rootNode_->convertTouchToNodeSpace(touch));
}

void LeaderboardDialog::onTouchCancelled(engine::Touch*)
{
}
