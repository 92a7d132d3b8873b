/*
 * Plays the end of a won endless round as one timeline. showUp passes a running time in seconds
 * through the add methods, and those that return a time tell the next element when it may start.
 * The timeline then splits: a due gift stops it until a tap, while in other rounds
 * startLoadingEnding follows at once and schedules the next round. The tap starts a fresh timeline
 * at 0, because runInFuture counts from the moment it is called. setMainDirector has to come
 * before showUp, since the scheduling here goes through director_.
 */
#include "src/play/EndlessRoundWinDialog.h"

#include "src/router/GameManager.h"
#include "src/foundation/PowerUpAcquireSource.h"
#include "src/foundation/StatisticsManager.h"
#include "src/play/DialogStarSlots.h"
#include "src/play/EndlessDialogNodes.h"
#include "src/play/EndlessModeManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

#include <string>

namespace {

constexpr float kFadeTime = 0.2f;
constexpr float kLoadingFadeTime = 0.5f;
constexpr float kLoadingDelay = 0.8f;
// The gift falls due in the tenth won round: roundsToGift counts 9 down to 0.
constexpr int kGiftRound = 10;

} // namespace

// The base class is built before the members, so panel_ already exists when giftBox_ takes its
// height.
EndlessRoundWinDialog::EndlessRoundWinDialog() : giftBox_(this, 0.32f * panel_->getContentSize().height)
{
    EndlessDialogNodes::addTitle(this, "EndlessLevelWinDialogTitle.png", 1.0f);
}

EndlessRoundWinDialog::~EndlessRoundWinDialog()
{
    setTouchEnabled(false);
}

void EndlessRoundWinDialog::setMainDirector(VortelGameDirector* director)
{
    director_ = director;
    giftBox_.setDirector(director);
}

// Without a gift to claim the sequence needs no input. With roundsToGift at -1, or at 0 with no
// gift type, both gift branches are skipped and the loading picture follows the scores directly.
void EndlessRoundWinDialog::showUp(const EndlessRoundWinDialogInfo& info)
{
    info_ = info;
    shown_ = true;
    showPanel();
    setTouchEnabled(true);
    float t = addMoons(info_.moons);
    t = addScores(info_.roundScore, info_.totalScore, t);
    if (info_.roundsToGift == 0 && info_.giftType != PowerUpTypeNone) {
        addGiftBoxAndLock(t);
        // If the scores end at t = 2.0, the message returns 2.2, the lock drops at 2.7 and the box
        // becomes claimable at 3.2. The half second between lets the lock go before a tap counts.
        const float m = addGiftBoxUnlockMessage(t);
        dropGiftBoxLock(m + 0.5f);
        director_->runInFuture([this] { claimable_ = true; }, m + 1.0f);
        // Nothing is scheduled beyond this point: onTouchEnded carries on once the gift is
        // claimed.
        return;
    }
    if (info_.roundsToGift >= 1) {
        addGiftBoxAndLock(t);
        t = addHowToGetGiftMessage(info_.roundsToGift, t);
    }
    startLoadingEnding(t);
}

// The label starts 0.8 s after t and the next round 1.5 s after that, so t = 1.0 gives 1.8 and
// 3.3.
void EndlessRoundWinDialog::startLoadingEnding(float t)
{
    t = addLoadingLabel(t);
    director_->runInFuture([] { GameManager::sharedInstance()->playEndlessModeNextRound(); }, t + kNextRoundDelay);
}

float EndlessRoundWinDialog::addMoons(int moons)
{
    return DialogStarSlots::add(director_, panel_, "MoonBottom.png", "Moon.png", moons);
}

// Each node is placed relative to the one above it, at 0.67, 0.60, 0.51 and 0.44 of the panel
// height. The last height is kept in totalScoreY_ for addLoadingLabel, so this has to run first.
// The four fades start 0.1 s apart, and the returned t + 0.4 is one step after the last start.
float EndlessRoundWinDialog::addScores(int64_t roundScore, int64_t totalScore, float t)
{
    const float h = panel_->getContentSize().height;
    const float x = 0.5f * panel_->getContentSize().width;
    engine::Sprite* roundTitle = PlayNodes::sprite("EndlessLevelEndScoreLabel.png");
    roundTitle->setScale(0.9f);
    roundTitle->setPosition(x, 0.67f * h);
    engine::LabelBMFont* round = EndlessDialogNodes::commaNumber(roundScore);
    round->setPosition(x, roundTitle->getPositionY() - 0.07f * h);
    engine::Sprite* totalTitle = PlayNodes::sprite("EndlessLevelEndTotalScoreLabel.png");
    totalTitle->setScale(0.9f);
    totalTitle->setPosition(x, round->getPositionY() - 0.09f * h);
    engine::LabelBMFont* total = EndlessDialogNodes::commaNumber(totalScore);
    total->setPosition(x, totalTitle->getPositionY() - 0.07f * h);
    totalScoreY_ = total->getPositionY();
    float at = t;
    for (engine::Node* node : {static_cast<engine::Node*>(roundTitle), static_cast<engine::Node*>(round),
                               static_cast<engine::Node*>(totalTitle), static_cast<engine::Node*>(total)}) {
        EndlessDialogNodes::fadeInAt(director_, panel_, node, at, kFadeTime);
        at += 0.1f;
    }
    return t + 0.4f;
}

void EndlessRoundWinDialog::addGiftBoxAndLock(float t)
{
    giftBox_.fadeInBoxAndLockAt(t);
}

void EndlessRoundWinDialog::dropGiftBoxLock(float t)
{
    giftBox_.dropLockAt(t);
}

// Works for either gift message, as both are kept in giftMessage_; the null check covers a dialog
// that has added neither.
void EndlessRoundWinDialog::hideGiftBoxUnlockMessage()
{
    if (giftMessage_ != nullptr) {
        giftMessage_->runAction(engine::FadeOut::create(kFadeTime));
    }
    giftBox_.hideTapLabel();
}

float EndlessRoundWinDialog::addGiftBoxUnlockMessage(float t)
{
    const float w = panel_->getContentSize().width;
    const float h = panel_->getContentSize().height;
    const float boxY = giftBox_.getBox()->getPositionY();
    giftMessage_ = PlayNodes::label("You have win " + std::to_string(kGiftRound) + " rounds!", "SpecialOfferPrice.fnt");
    giftMessage_->setScale(0.7f);
    giftMessage_->setPosition(0.5f * w, boxY - 0.1f * h);
    EndlessDialogNodes::fadeInAt(director_, panel_, giftMessage_, t, kFadeTime);
    giftBox_.addTapLabel(boxY - 0.1f * h - 0.08f * h, t);
    return t + 0.2f;
}

// The count picks the wording: 1 gives "Win 1 more round to unlock." and 3 gives "Win 3 more
// rounds to unlock."
float EndlessRoundWinDialog::addHowToGetGiftMessage(int rounds, float t)
{
    const float w = panel_->getContentSize().width;
    const float h = panel_->getContentSize().height;
    const std::string tail = rounds < 2 ? " more round to unlock." : " more rounds to unlock.";
    giftMessage_ = PlayNodes::label("Win " + std::to_string(rounds) + tail, "SpecialOfferPrice.fnt");
    giftMessage_->setScale(0.7f);
    giftMessage_->setPosition(0.5f * w, giftBox_.getBox()->getPositionY() - 0.1f * h);
    EndlessDialogNodes::fadeInAt(director_, panel_, giftMessage_, t, kFadeTime);
    return t + 0.2f;
}

float EndlessRoundWinDialog::addLoadingLabel(float t)
{
    loadingLabel_ = PlayNodes::sprite("EndlessLevelEndLoadingLabel.png");
    loadingLabel_->setPosition(0.5f * panel_->getContentSize().width,
                               totalScoreY_ - 0.32f * panel_->getContentSize().height);
    EndlessDialogNodes::fadeInAt(director_, panel_, loadingLabel_, t + kLoadingDelay, kLoadingFadeTime);
    return t + kLoadingDelay;
}

// The statistics and the endless manager are told inside the callback handed to the gift box, not
// here. The callback holds its own copy of type.
float EndlessRoundWinDialog::giveUserGiftPowerUp(float t, PowerUpType type)
{
    // The sound's negative delay puts it on the queue's very next pass.
    giftBox_.giveGift(t, t - 0.5f, type, [type] {
        StatisticsManager::sharedInstance()->onGetPowerUp(type, PowerUpAcquireSourceEndlessMode, 1);
        GameManager::sharedInstance()->getEndlessModeManager()->onGetRoundsWinReward();
    });
    return t + 1.0f;
}

// Every touch is claimed from showUp on, even while there is nothing to tap.
bool EndlessRoundWinDialog::onTouchBegan(engine::Touch*)
{
    return shown_;
}

void EndlessRoundWinDialog::onTouchEnded(engine::Touch*)
{
    if (!claimable_) {
        return;
    }
    // Cleared before anything else so that a second tap can neither give the gift again nor
    // schedule another next round.
    claimable_ = false;
    hideGiftBoxUnlockMessage();
    const float t = giveUserGiftPowerUp(0.0f, static_cast<PowerUpType>(info_.giftType));
    startLoadingEnding(t);
}
