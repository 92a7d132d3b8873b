/*
 * Shows the result of an endless game and, for a new record that earns a gift, walks the player
 * through unlocking and claiming it. showUp() picks one of three courses from the info: a record
 * with a gift, a record without one, or no record. The gift course hides both buttons, plays a
 * timed sequence and then sets claimable_, which turns the next touch release into the claim.
 * setMainDirector() has to come before showUp(), since the timed steps run through the director.
 */
#include "src/play/EndlessGameEndDialog.h"

#include "src/router/GameManager.h"
#include "src/foundation/PowerUpAcquireSource.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/play/EndlessDialogNodes.h"
#include "src/play/EndlessModeManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

namespace {

constexpr float kPopTime = 0.2f;
constexpr float kButtonsBackDelay = 1.5f;
constexpr float kButtonsFadeTime = 0.5f;

} // namespace

// panel_ comes from the base class, so it already exists when giftBox_ is built from its height.
EndlessGameEndDialog::EndlessGameEndDialog() : giftBox_(this, 0.35f * panel_->getContentSize().height)
{
    const engine::Size& size = panel_->getContentSize();
    EndlessDialogNodes::addTitle(this, "EndlessGameEndDialogTitle.png", 0.9f);
    addCloseButton();
    createGetGiftBoxMessage();
    leaderboardButton_ = PlayNodes::sprite("GreenButton.png");
    leaderboardButton_->setScale(kLeaderboardButtonScale);
    leaderboardButton_->setPosition(0.5f * size.width, 0.15f * size.height);
    leaderboardLabel_ = PlayNodes::sprite("EndlessModeLeaderboardButtonLabel.png");
    leaderboardLabel_->setPosition(0.5f * leaderboardButton_->getContentSize().width,
                                   0.5f * leaderboardButton_->getContentSize().height);
    leaderboardButton_->addChild(leaderboardLabel_);
    panel_->addChild(leaderboardButton_);
}

EndlessGameEndDialog::~EndlessGameEndDialog()
{
    // Touch is switched off so that no touch reaches the dialog after it is gone.
    setTouchEnabled(false);
}

void EndlessGameEndDialog::createGetGiftBoxMessage()
{
    const engine::Sprite* box = giftBox_.getBox();
    hintLabel_ = PlayNodes::label("Get a new record to unlock.", "SpecialOfferPrice.fnt");
    hintLabel_->setScale(0.7f);
    hintLabel_->setPosition(box->getPositionX(), box->getPositionY() - box->getContentSize().height);
    // Stays hidden unless showUp() finds no new record and the record reward still active.
    hintLabel_->setVisible(false);
    panel_->addChild(hintLabel_);
}

void EndlessGameEndDialog::setMainDirector(VortelGameDirector* director)
{
    director_ = director;
    giftBox_.setDirector(director);
}

void EndlessGameEndDialog::setCallbackWhenClickLeaderboardButton(std::function<void()> callback)
{
    // The callback is called unchecked on a click, and an empty std::function throws, so set it
    // before the dialog takes touches.
    callbackOnClickLeaderboardButton_ = std::move(callback);
}

void EndlessGameEndDialog::showUp(const EndlessGameEndDialogInfo& info)
{
    info_ = info;
    shown_ = true;
    showPanelFromBottom();
    setTouchEnabled(true);
    addScores(info_.totalScore, info_.bestScore);
    if (info_.isNewRecord) {
        addNewRecordLabel(0.5f);
        // A record without a gift keeps both buttons and shows neither box nor hint.
        if (info_.giftType == PowerUpTypeNone) {
            return;
        }
        // Both buttons go, so the player cannot leave the dialog before taking the gift; they come
        // back after the claim.
        hideCloseButton();
        leaderboardButton_->setVisible(false);
        // The steps follow the record label at 0.5 s in half-second strides: the box and lock at
        // 1.0, the lock's drop at 1.5 and the tap message at 2.0.
        addGiftBoxAndLock(1.0f);
        dropGiftBoxLock(1.5f);
        addGiftBoxUnlockMessage(2.0f);
        // Claiming opens 0.2 s after the tap message is due, so an earlier release cannot take the
        // gift.
        director_->runInFuture([this] { claimable_ = true; }, 2.2f);
        return;
    }
    if (GameManager::sharedInstance()->getEndlessModeManager()->isNewRecordRewardActive()) {
        // Without a record the box is shown still locked, with the hint on how to open it.
        giftBox_.showBoxAndLock();
        hintLabel_->setVisible(true);
    }
}

void EndlessGameEndDialog::addScores(int64_t total, int64_t best)
{
    const float x = 0.5f * panel_->getContentSize().width;
    const float h = panel_->getContentSize().height;
    engine::Sprite* totalTitle = PlayNodes::sprite("EndlessLevelEndTotalScoreLabel.png");
    totalTitle->setScale(0.9f);
    totalTitle->setPosition(x, 0.85f * h);
    panel_->addChild(totalTitle);
    engine::LabelBMFont* totalLabel = EndlessDialogNodes::commaNumber(total);
    // Each row hangs 0.09 of the panel height below the one before. On a panel 1000 high the rows
    // sit at 850, 760, 670 and 580, which leaves the record label at 460 clear below them.
    totalLabel->setPosition(x, totalTitle->getPositionY() - 0.09f * h);
    panel_->addChild(totalLabel);
    engine::Sprite* bestTitle = PlayNodes::sprite("EndlessGameEndBestScoreLabel.png");
    bestTitle->setScale(0.9f);
    bestTitle->setPosition(x, totalLabel->getPositionY() - 0.09f * h);
    panel_->addChild(bestTitle);
    engine::LabelBMFont* bestLabel = EndlessDialogNodes::commaNumber(best);
    bestLabel->setPosition(x, bestTitle->getPositionY() - 0.09f * h);
    panel_->addChild(bestLabel);
}

void EndlessGameEndDialog::addNewRecordLabel(float t)
{
    newRecordLabel_ = PlayNodes::sprite("NewRecordLabel.png");
    newRecordLabel_->setPosition(0.5f * panel_->getContentSize().width, 0.46f * panel_->getContentSize().height);
    // Zero scale keeps the label unseen until its pop at `t`.
    newRecordLabel_->setScale(0.0f);
    panel_->addChild(newRecordLabel_);
    director_->runInFuture(
        [this] {
            newRecordLabel_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopTime, 1.0f)));
            SoundManager::sharedInstance()->playNewRecordSound();
        },
        t);
}

void EndlessGameEndDialog::addGiftBoxAndLock(float t)
{
    giftBox_.fadeInBoxAndLockAt(t);
}

void EndlessGameEndDialog::dropGiftBoxLock(float t)
{
    giftBox_.dropLockAt(t);
}

void EndlessGameEndDialog::hideGiftBoxUnlockMessage()
{
    giftBox_.hideTapLabel();
}

void EndlessGameEndDialog::fadeInLeaderboardButton(float duration)
{
    leaderboardButton_->setVisible(true);
    // The label is a child with an opacity of its own, so it is faded along with the button.
    for (engine::Node* node :
         {static_cast<engine::Node*>(leaderboardButton_), static_cast<engine::Node*>(leaderboardLabel_)}) {
        node->setOpacity(0);
        node->runAction(engine::FadeIn::create(duration));
    }
}

void EndlessGameEndDialog::addGiftBoxUnlockMessage(float t)
{
    giftBox_.addTapLabel(giftBox_.getBox()->getPositionY() - 0.1f * panel_->getContentSize().height, t);
}

float EndlessGameEndDialog::giveUserGiftPowerUp(float t, PowerUpType type)
{
    // The callback captures the type by value and nothing of the dialog. It logs the gift and
    // saves the reward time in the settings.
    giftBox_.giveGift(t, t + 0.5f, type, [type] {
        StatisticsManager* statistics = StatisticsManager::sharedInstance();
        statistics->onGetPowerUp(type, PowerUpAcquireSourceEndlessMode, 1);
        statistics->onGetEndlessModeNewRecordGift();
        UserDataManager::sharedInstance()->saveEndlessModeNewRecordRewardTime();
    });
    return t + 1.0f;
}

void EndlessGameEndDialog::updateLeaderboardButtonState(const engine::Vec2& point, bool ended)
{
    // A hidden button takes no clicks, which covers the gift sequence up to the claim. It reacts
    // again from the start of its fade-in, not the end.
    if (!leaderboardButton_->isVisible()) {
        return;
    }
    const bool inside = isTouchInPanelChild(point, leaderboardButton_);
    if (!ended) {
        // While the finger is down the button looks pressed just as long as the point is inside,
        // so sliding off releases it.
        leaderboardButton_->setScale(inside ? kLeaderboardButtonScale * kLeaderboardPressedFactor
                                            : kLeaderboardButtonScale);
        return;
    }
    leaderboardButton_->setScale(kLeaderboardButtonScale);
    // The click counts on release inside the button, wherever the touch began.
    if (inside) {
        SoundManager::sharedInstance()->playMenuClickSound();
        callbackOnClickLeaderboardButton_();
    }
}

bool EndlessGameEndDialog::onTouchBegan(engine::Touch* touch)
{
    // Touches are refused until showUp() has run.
    if (!shown_) {
        return false;
    }
    // A fresh touch is handled like a move, so a button under it looks pressed at once.
    onTouchMoved(touch);
    return true;
}

void EndlessGameEndDialog::onTouchMoved(engine::Touch* touch)
{
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    updateCloseButtonState(&point, false);
    updateLeaderboardButtonState(point, false);
}

void EndlessGameEndDialog::onTouchEnded(engine::Touch* touch)
{
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    // Outside the claim window a release goes to the buttons; inside it a release anywhere takes
    // the gift and the buttons are skipped.
    if (!claimable_) {
        updateCloseButtonState(&point, true);
        updateLeaderboardButtonState(point, true);
        return;
    }
    // Cleared first, so a second release cannot give the gift again.
    claimable_ = false;
    hideGiftBoxUnlockMessage();
    giveUserGiftPowerUp(0.0f, static_cast<PowerUpType>(info_.giftType));
    // The buttons start to fade in 1.5 s after the claim and are fully visible at 2.0 s.
    director_->runInFuture(
        [this] {
            fadeInCloseButton(kButtonsFadeTime);
            fadeInLeaderboardButton(kButtonsFadeTime);
        },
        kButtonsBackDelay);
}

void EndlessGameEndDialog::onTouchCancelled(engine::Touch*)
{
    if (closeButton_ != nullptr) {
        closeButton_->setScale(closeButtonScale_);
    }
}
