/*
 * Drives the dialog of a lost game through show, press and hide. The constructor builds the nodes
 * for the current game mode and unlock state; each show then picks the cause label, refreshes
 * offer and price, and opens input only after kTouchDelay. Two flags filter the touches:
 * touchDisabled_ refuses them outright, while exitChosen_ still claims them but ignores them. The
 * back key shares exitChosen_ with the buttons, so whichever exit is chosen first blocks the
 * others.
 */
#include "src/play/GameFailDialog.h"

#include "src/router/GameManager.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/StoreItemType.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/InAppPurchaseManager.h"
#include "src/play/EndlessModeManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

namespace {
constexpr float kPressedFactor = 0.95f;

bool isEndlessMode()
{
    return GameManager::sharedInstance()->getGameMode() == GameManager::GameModeEndless;
}
} // namespace

// The unlock state at this moment decides which nodes exist: plusLabel_ and noAdsBadge_ are
// created only while VortelWind is locked and otherwise stay null, which updateVortelWindOffer has
// to check.
GameFailDialog::GameFailDialog()
{
    addCloseButton();
    const engine::Size& size = panel_->getContentSize();
    const float w = size.width;
    const float h = size.height;
    offerIconPosition_ = engine::Vec2(0.3f * w, 0.6f * h);
    centreIconPosition_ = engine::Vec2(0.5f * w, 0.6f * h);

    wallLabel_ = PlayNodes::label("You hit the wall!", "YellowFont.fnt");
    skullLabel_ = PlayNodes::label("You hit the skull!", "YellowFont.fnt");
    for (engine::LabelBMFont* label : {wallLabel_, skullLabel_}) {
        label->setPosition(0.5f * w, 0.85f * h);
        panel_->addChild(label);
    }
    // Both cause labels stand on the same spot, so only one may be visible at a time.
    skullLabel_->setVisible(false);

    vortelWindIcon_ = PlayNodes::sprite("VortelWindIcon.png");
    panel_->addChild(vortelWindIcon_);
    if (UserDataManager::sharedInstance()->isVortelWindUnlocked()) {
        vortelWindIcon_->setPosition(centreIconPosition_);
        vortelWindIcon_->setScale(2.5f);
    } else {
        vortelWindIcon_->setPosition(offerIconPosition_);
        vortelWindIcon_->setScale(2.0f);
        plusLabel_ = PlayNodes::label("+", "MainFont.fnt");
        plusLabel_->setScale(1.5f);
        plusLabel_->setPosition(0.52f * w, 0.6f * h);
        panel_->addChild(plusLabel_);
        noAdsBadge_ = PlayNodes::sprite("NoAdsBadge.png");
        noAdsBadge_->setScale(0.9f);
        noAdsBadge_->setPosition(0.72f * w, 0.6f * h);
        panel_->addChild(noAdsBadge_);
    }

    tip_ = PlayNodes::sprite("LevelFailUseLollipopLabel.png");
    tip_->setPosition(0.5f * w, 0.25f * h);
    panel_->addChild(tip_);

    retryButton_ = PlayNodes::sprite("RedButton.png");
    playOnButton_ = PlayNodes::sprite("GreenButton.png");
    const char* labels[2] = {"DialogRetryButtonLabel.png", "DialogPlayOnButtonLabel.png"};
    engine::Sprite* buttons[2] = {retryButton_, playOnButton_};
    // The caption is a child of its button, so the pressed look scales both together.
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* label = PlayNodes::sprite(labels[i]);
        label->setScale(0.8f);
        label->setPosition(buttons[i]->getContentSize().width / 2.0f, buttons[i]->getContentSize().height / 2.0f);
        buttons[i]->addChild(label);
        buttons[i]->setScale(kButtonScale);
        panel_->addChild(buttons[i]);
    }
    retryButton_->setPosition(0.5f * w - 140.0f, 0.12f * h);
    playOnButton_->setPosition(0.5f * w + 140.0f, 0.12f * h);
    // An endless game offers no retry. The button is hidden rather than left out, so retryButton_
    // is never null, and the touch code skips it by its visibility.
    if (isEndlessMode()) {
        retryButton_->setVisible(false);
        playOnButton_->setPosition(0.5f * w, 0.12f * h);
    }
}

GameFailDialog::~GameFailDialog()
{
    setTouchEnabled(false);
}

void GameFailDialog::setCallbackWhenRetryButtonClicked(std::function<void()> callback)
{
    callBackOnClickRetryButton_ = std::move(callback);
}

void GameFailDialog::setCallbackWhenPlayOnButtonClicked(std::function<void()> callback)
{
    callBackOnClickPlayOnButton_ = std::move(callback);
}

bool GameFailDialog::isWallLabelVisible() const
{
    return wallLabel_->isVisible();
}

// For example, 1 gives "1 opportunity remained." and 3 gives "3 opportunities remained."
std::string GameFailDialog::saveMeMessage(int chances)
{
    return std::to_string(chances) + (chances < 2 ? " opportunity " : " opportunities ") + "remained.";
}

void GameFailDialog::showUpWhenHitWall()
{
    if (isEndlessMode()) {
        updateSaveMeMessage();
    }
    wallLabel_->setVisible(true);
    skullLabel_->setVisible(false);
    showUp();
}

void GameFailDialog::showUpWhenHitSkull()
{
    wallLabel_->setVisible(false);
    skullLabel_->setVisible(true);
    showUp();
}

// The label is rebuilt from the current number of chances, and the old one is removed first so
// that two texts do not lie over each other.
void GameFailDialog::updateSaveMeMessage()
{
    if (saveMeMessage_ != nullptr) {
        saveMeMessage_->removeFromParentAndCleanup(true);
    }
    const engine::Size& size = panel_->getContentSize();
    saveMeMessage_ = PlayNodes::label(
        saveMeMessage(GameManager::sharedInstance()->getEndlessModeManager()->getSaveMeChances()), "YellowFont.fnt");
    saveMeMessage_->setScale(0.7f);
    // While VortelWind is locked its price stands at 0.36 h, over the message's own 0.35 h: the
    // message then goes just below the price, and the tip below it just enough to stay apart.
    const bool priceShown = !UserDataManager::sharedInstance()->isVortelWindUnlocked();
    saveMeMessage_->setPosition(0.5f * size.width, (priceShown ? 0.3f : 0.35f) * size.height);
    tip_->setPositionY((priceShown ? 0.235f : 0.25f) * size.height);
    panel_->addChild(saveMeMessage_);
}

// Both flags are reset here, so a press made during an earlier show does not block this one. Offer
// and price are brought up to date before the panel appears.
void GameFailDialog::showUp()
{
    shown_ = true;
    touchDisabled_ = false;
    exitChosen_ = false;
    updateVortelWindOffer();
    updatePriceLabel();
    showPanel();
    director_->runInFuture(
        [this] {
            // Hidden before this step: neither touches nor the back key are taken.
            if (!shown_) {
                return;
            }
            setTouchEnabled(true);
            // The close callback is copied when the delay ends. One set after that does not reach
            // the back key until the next show.
            const std::function<void()> close = getCallbackWhenCloseButtonClicked();
            backKeyGuard_.activate([this, close] {
                // The same flag is set by Retry and the close button, so the back key does nothing
                // after either, and a back press in turn silences the buttons.
                if (!exitChosen_) {
                    exitChosen_ = true;
                    close();
                }
            });
        },
        kTouchDelay);
}

// Until the free VortelWind is used, the icon stands alone in the centre. Afterwards it moves left
// to make room for the plus and the badge, and each such show is logged as a purchase offer.
void GameFailDialog::updateVortelWindOffer()
{
    UserDataManager* user = UserDataManager::sharedInstance();
    if (user->isVortelWindUnlocked() || noAdsBadge_ == nullptr || plusLabel_ == nullptr) {
        return;
    }
    const bool freeUsed = user->isFreeVortelWindUsed();
    noAdsBadge_->setVisible(freeUsed);
    plusLabel_->setVisible(freeUsed);
    vortelWindIcon_->setPosition(freeUsed ? offerIconPosition_ : centreIconPosition_);
    if (freeUsed) {
        StatisticsManager::sharedInstance()->logPurchaseItemShowUpEvent();
    }
}

// The label is made anew on each show, because the text changes from "Free!" to the store price
// once the free VortelWind is used.
void GameFailDialog::updatePriceLabel()
{
    UserDataManager* user = UserDataManager::sharedInstance();
    if (user->isVortelWindUnlocked()) {
        return;
    }
    if (priceLabel_ != nullptr) {
        priceLabel_->removeFromParentAndCleanup(true);
    }
    const std::string text =
        user->isFreeVortelWindUsed()
            ? InAppPurchaseManager::sharedInstance()->getIAPItemPriceUTF8String(StoreItemTypeOneVortelWind)
            : std::string("Free!");
    const engine::Size& size = panel_->getContentSize();
    priceLabel_ = PlayNodes::label(text, "GreenDigitFont.fnt");
    priceLabel_->setPosition(0.5f * size.width, 0.36f * size.height);
    panel_->addChild(priceLabel_);
}

void GameFailDialog::hide()
{
    // The back key is released first. Clearing shown_ also stops a showUp step still waiting: when
    // hidden 0.2 s after the show, the step at 0.5 s finds the flag false and opens no input.
    backKeyGuard_.deactivate();
    shown_ = false;
    hidePanel(0.0f);
    setTouchEnabled(false);
    director_->runInFuture([this] { panel_->setVisible(false); }, kHideDelay);
}

// Clears exitChosen_ as well, so Close and Retry work again after a press that did not leave the
// scene.
void GameFailDialog::enableTouch()
{
    touchDisabled_ = false;
    exitChosen_ = false;
}

// Each visible button is rescaled on every call, so one the finger has slid off returns to its
// normal size.
void GameFailDialog::updateButtonLooks(const engine::Vec2& point)
{
    updateCloseButtonState(&point, false);
    for (engine::Sprite* button : {retryButton_, playOnButton_}) {
        if (button->isVisible()) {
            button->setScale(isTouchInPanelChild(point, button) ? kButtonScale * kPressedFactor : kButtonScale);
        }
    }
}

// A false return leaves the touch unclaimed. After an exit has been chosen the touch is still
// claimed, but no button reacts to it.
bool GameFailDialog::onTouchBegan(engine::Touch* touch)
{
    if (touchDisabled_) {
        return false;
    }
    if (!exitChosen_) {
        updateButtonLooks(convertTouchToNodeSpace(touch));
    }
    return true;
}

void GameFailDialog::onTouchMoved(engine::Touch* touch)
{
    if (!touchDisabled_ && !exitChosen_) {
        updateButtonLooks(convertTouchToNodeSpace(touch));
    }
}

// Returns true only if the callback ran. The scale is restored before the hit test, so a button
// also recovers when the finger is lifted elsewhere.
bool GameFailDialog::clickButton(engine::Sprite* button, const engine::Vec2& point, const CallbackHolder<>& callback)
{
    if (!button->isVisible()) {
        return false;
    }
    button->setScale(kButtonScale);
    if (!isTouchInPanelChild(point, button)) {
        return false;
    }
    SoundManager::sharedInstance()->playMenuClickSound();
    callback();
    return true;
}

void GameFailDialog::onTouchEnded(engine::Touch* touch)
{
    if (touchDisabled_ || exitChosen_) {
        return;
    }
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    // A release on the close button ends the handling after the base call below, so Retry and Play
    // On are not tested for it.
    if (closeButton_->isVisible() && isTouchInPanelChild(point, closeButton_)) {
        exitChosen_ = true;
    }
    updateCloseButtonState(&point, true);
    if (exitChosen_) {
        return;
    }
    // The flag is set before clickButton runs the callback. If the callback calls enableTouch, the
    // flag then stays cleared instead of being set again afterwards.
    if (retryButton_->isVisible() && isTouchInPanelChild(point, retryButton_)) {
        exitChosen_ = true;
    }
    if (clickButton(retryButton_, point, callBackOnClickRetryButton_)) {
        return;
    }
    // Play On leaves exitChosen_ alone, so further presses count until the dialog is hidden or
    // disableTouch is called.
    clickButton(playOnButton_, point, callBackOnClickPlayOnButton_);
}

void GameFailDialog::onTouchCancelled(engine::Touch*)
{
    if (!touchDisabled_) {
        closeButton_->setScale(closeButtonScale_);
    }
}
