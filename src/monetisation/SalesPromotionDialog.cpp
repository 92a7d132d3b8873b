/*
 * Builds the panel shared by the sales offers, slides it in and out, runs its countdown and
 * handles its buttons. The constructor lays out the fixed parts, and the setters then fill in
 * counts, icon, price and discount, replacing what an earlier call put there. Showing opens
 * touches at once, while the back key is taken over only by the later onShowUp. isShown_ links the
 * two: hide() clears it, so an onShowUp still pending leaves the back key alone. The purchase
 * button only runs a callback; grants and event logging are separate steps.
 */
#include "src/monetisation/SalesPromotionDialog.h"

#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/InAppPurchaseManager.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/gameui/PlayNodes.h"

#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Clock.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

#include <cstdio>
#include <utility>

namespace {

// Names the scheduled tick, so that stopCountingDown removes the one startCountingDown added.
const char* const kCountdownKey = "SalesPromotionDialogCountdown";

// Joins whole seconds and microseconds into one number: 12 s and 500000 microseconds give 12.5.
double wallClockSeconds()
{
    const engine::Clock::TimeOfDay now = engine::Clock::current().timeOfDay();
    return static_cast<double>(now.seconds) + static_cast<double>(now.microseconds) / 1e6;
}

// Pads to two digits, so 7 seconds read "0:07".
std::string remainedTimeText(int seconds)
{
    char text[24];
    std::snprintf(text, sizeof(text), "0:%02d", seconds);
    return text;
}

float countScale(float scale, int count)
{
    return count >= 100 ? scale * 0.8f : scale;
}

} // namespace

SalesPromotionDialog::SalesPromotionDialog()
{
    const float width = panel_->getContentSize().width;
    if (width > 0.0f) {
        // Fits the panel to 80% of the window's width: a panel 800 wide in a window 640 wide gets
        // 640 / 800 * 0.8 = 0.64. A panel without width keeps the scale it had.
        panelScale_ = engine::Director::sharedDirector()->getWinSize().width / width * 0.8f;
    }
    panel_->setScale(panelScale_);
    // Computed by the base for its own scale; the larger offer panel must still end fully
    // below the window.
    panelHiddenPosition_.y = panel_->getContentSize().height * panelScale_ * 0.7f * -1.2f;
    addCloseButton();
    addTitleBanner();
    addBottomButtonSlot();
    addPurchaseButton();
    addDiscountBadge();
}

SalesPromotionDialog::~SalesPromotionDialog()
{
    setTouchEnabled(false);
}

// The size before scaling. Children are placed in the panel's own coordinates, so positions worked
// out from it stay right whatever panelScale_ is.
engine::Size SalesPromotionDialog::panelSize() const
{
    return panel_->getContentSize();
}

// The common height of the bottom row: slot, counts and icon sit on it, while the purchase button
// and the badge are offset from it.
float SalesPromotionDialog::buttonSlotY() const
{
    return 0.2f * panelSize().height;
}

engine::LabelBMFont* SalesPromotionDialog::addPanelLabel(const std::string& text, const std::string& font, float scale,
                                                         const engine::Vec2& position, int z)
{
    engine::LabelBMFont* label = PlayNodes::label(text, font);
    label->setScale(scale);
    label->setPosition(position);
    panel_->addChild(label, z);
    return label;
}

engine::Sprite* SalesPromotionDialog::addPanelSprite(const std::string& frame, float scale,
                                                     const engine::Vec2& position, int z)
{
    engine::Sprite* sprite = PlayNodes::sprite(frame);
    sprite->setScale(scale);
    sprite->setPosition(position);
    panel_->addChild(sprite, z);
    return sprite;
}

void SalesPromotionDialog::addTitleBanner()
{
    const engine::Size size = panelSize();
    topBanner_ =
        addPanelSprite("SpecialOfferTopBanner.png", 1.2f, engine::Vec2(0.5f * size.width, 0.98f * size.height));
}

// Copies the banner's place and scale, so it needs the banner that the constructor adds.
void SalesPromotionDialog::addTitleOverBanner(const std::string& frame)
{
    addPanelSprite(frame, topBanner_->getScale(), topBanner_->getPosition());
}

void SalesPromotionDialog::addBottomButtonSlot()
{
    bottomButtonSlot_ = addPanelSprite("SpecialOfferDialogBotButtonSlot.png", 1.7f,
                                       engine::Vec2(0.5f * panelSize().width, buttonSlotY()));
}

void SalesPromotionDialog::addPurchaseButton()
{
    const float w = panelSize().width;
    purchaseButton_ = addPanelSprite("MiddleGreenButton.png", purchaseButtonBaseScale_,
                                     engine::Vec2(0.76f * w, buttonSlotY() + 0.01f * w));
}

void SalesPromotionDialog::addDiscountBadge()
{
    const float w = panelSize().width;
    // The upward offset is a share of the panel's width, not of its height, as it is for the
    // purchase button.
    discountBadge_ =
        addPanelSprite("SpecialOfferDiscountBadge.png", 1.0f, engine::Vec2(0.9f * w, buttonSlotY() + 0.1f * w));
}

void SalesPromotionDialog::addRemainTimeTitle()
{
    const engine::Size size = panelSize();
    addPanelLabel("Time left on deal:", "WhiteFont.fnt", 0.7f, engine::Vec2(0.5f * size.width, 0.8f * size.height));
}

void SalesPromotionDialog::addRemainedTimeLabel()
{
    const engine::Size size = panelSize();
    remainedTimeLabel_ =
        addPanelLabel("0:00", "YellowFont.fnt", 1.5f, engine::Vec2(0.35f * size.width, 0.69f * size.height));
    // Anchored at its left edge, so the text does not shift sideways as the digits change.
    remainedTimeLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // Stays hidden until startCountingDown has a real time to show.
    remainedTimeLabel_->setVisible(false);
}

void SalesPromotionDialog::addSpecialOfferOldPowerUpCountSlash()
{
    oldCountSlash_ =
        addPanelSprite("RedHorizonSlash.png", 1.0f, engine::Vec2(0.14f * panelSize().width, buttonSlotY()), 2);
    oldCountSlash_->setScaleX(0.8f);
}

// The slot is passed by reference: the old icon leaves the panel and the caller's member then
// points to the new one, so repeated calls do not stack icons.
void SalesPromotionDialog::replacePowerUpIcon(engine::Sprite*& slot, PowerUpType type, float scale,
                                              const engine::Vec2& position)
{
    if (slot != nullptr) {
        slot->removeFromParentAndCleanup(true);
    }
    slot = addPanelSprite(getPowerUpIconFrameName(type), scale, position);
}

void SalesPromotionDialog::replaceCountLabel(engine::LabelBMFont*& slot, int count, float scale,
                                             const engine::Vec2& position)
{
    if (slot != nullptr) {
        slot->removeFromParentAndCleanup(true);
    }
    slot = addPanelLabel(std::to_string(count), "WhiteFont.fnt", scale, position);
}

void SalesPromotionDialog::setSpecialOfferOldPowerUpCount(int count)
{
    // The count goes where its slash is. Without a slash it takes the same spot, so the two may be
    // added in either order.
    const engine::Vec2 position = oldCountSlash_ != nullptr ? oldCountSlash_->getPosition()
                                                            : engine::Vec2(0.14f * panelSize().width, buttonSlotY());
    replaceCountLabel(oldCountLabel_, count, countScale(0.9f, count), position);
}

void SalesPromotionDialog::setSpecialOfferNewPowerUpCount(int count)
{
    replaceCountLabel(newCountLabel_, count, countScale(1.1f, count),
                      engine::Vec2(0.29f * panelSize().width, buttonSlotY()));
}

void SalesPromotionDialog::setSpecialOfferSinglePowerUpType(PowerUpType type)
{
    // Any type but VortelWind shows the target.
    replacePowerUpIcon(singlePowerUpIcon_, type == PowerUpTypeVortelWind ? PowerUpTypeVortelWind : PowerUpTypeLaserAim,
                       0.8f, engine::Vec2(0.46f * panelSize().width, buttonSlotY()));
    // The icon's scale as seen in the window, its own 0.8 times the panel's: with a panel scale of
    // 0.64 this is 0.512.
    singlePowerUpIconScale_ = 0.8f * panelScale_;
}

void SalesPromotionDialog::setSpecialOfferPrice(const std::string& price)
{
    if (purchaseButton_ == nullptr) {
        return;
    }
    if (priceLabel_ != nullptr) {
        priceLabel_->removeFromParentAndCleanup(true);
    }
    priceLabel_ = PlayNodes::label(price, "SpecialOfferPrice.fnt");
    priceLabel_->setScale(0.57f);
    const engine::Size button = purchaseButton_->getContentSize();
    priceLabel_->setPosition(0.5f * button.width, 0.48f * button.height);
    // A child of the button and not of the panel, so the price shrinks together with the button
    // when pressed.
    purchaseButton_->addChild(priceLabel_);
}

void SalesPromotionDialog::setSpecialOfferDiscountValue(int percent)
{
    if (discountBadge_ == nullptr) {
        return;
    }
    if (discountLabel_ != nullptr) {
        discountLabel_->removeFromParentAndCleanup(true);
    }
    const float w = panelSize().width;
    const engine::Vec2 badge = discountBadge_->getPosition();
    // The label belongs to the panel, not to the badge, so its place is worked out from the
    // badge's: on a panel 600 wide, 6 units left of it and 9 below.
    discountLabel_ = addPanelLabel(std::to_string(percent) + "%", "SpecialOfferDiscount.fnt", 0.8f,
                                   engine::Vec2(badge.x - 0.01f * w, badge.y - 0.015f * w));
    discountLabel_->setRotation(17.0f);
}

void SalesPromotionDialog::setRemainedTime(int seconds)
{
    if (remainedTimeLabel_ != nullptr) {
        remainedTimeLabel_->setString(remainedTimeText(seconds));
    }
}

// Stores the start time and the length, from which tick works out the rest. The full time is shown
// at once, without waiting for the first tick.
void SalesPromotionDialog::startCountingDown(int seconds)
{
    countdownStart_ = wallClockSeconds();
    countdownLength_ = seconds;
    lastShownRemainedSeconds_ = seconds;
    setRemainedTime(seconds);
    if (remainedTimeLabel_ != nullptr) {
        remainedTimeLabel_->setVisible(true);
    }
    schedule([this](float dt) { tick(dt); }, kCountdownKey);
}

void SalesPromotionDialog::stopCountingDown()
{
    unschedule(kCountdownKey);
}

void SalesPromotionDialog::tick(float)
{
    // Worked out from the clock on each tick and not summed from frame times, so slow frames add
    // no error. The fraction is cut off: 0.4 s into a 30-second countdown 29.6 becomes 29, and the
    // countdown ends once less than a full second is left.
    int remained = static_cast<int>(countdownLength_ - (wallClockSeconds() - countdownStart_));
    if (remained <= 0) {
        stopCountingDown();
        remained = 0;
    }
    // The tick may run many times a second; the label's text is set only when the whole second
    // changes.
    if (remained != lastShownRemainedSeconds_) {
        lastShownRemainedSeconds_ = remained;
        setRemainedTime(remained);
    }
}

// Runs beforeShowUp ahead of the slide and onShowUp after a delay. The host must not be null; it
// is kept because hide() defers a step through it too.
void SalesPromotionDialog::showUpAfterStoreDialogIsHidden(DeferredCallHost* director)
{
    beforeShowUp();
    director_ = director;
    showUpInPromotionScene();
    director_->runInFuture([this] { onShowUp(); }, kShowUpDelay);
}

void SalesPromotionDialog::showUpInPromotionScene()
{
    touchBlocked_ = false;
    isShown_ = true;
    showPanelFromBottom();
    setTouchEnabled(true);
}

void SalesPromotionDialog::onShowUp()
{
    if (singlePowerUpIcon_ != nullptr) {
        // Taken here and not when the icon is added, because the icon's place in the window
        // depends on where the panel has moved.
        singlePowerUpIconWorldPosition_ = panel_->convertToWorldSpace(singlePowerUpIcon_->getPosition());
    }
    // Closed before it had slid in: the back key stays with what lies beneath.
    if (isShown_)
        backKeyGuard_.activate(getCallbackWhenCloseButtonClicked());
}

// Gives up the back key and touches at once, while the panel is still sliding out. onHidden
// therefore runs at the start of the slide, not at its end.
void SalesPromotionDialog::hide()
{
    backKeyGuard_.deactivate();
    isShown_ = false;
    hidePanelToBottom(kHideDuration);
    setTouchEnabled(false);
    onHidden();
    // Without a host, as when only showUpInPromotionScene was called, the panel slides out but is
    // not made invisible afterwards.
    if (director_ != nullptr) {
        director_->runInFuture([this] { panel_->setVisible(false); }, kPanelInvisibleDelay);
    }
}

void SalesPromotionDialog::setCallbackWhenPurchaseButtonClicked(std::function<void()> callback)
{
    callBackOnClickPurchaseButton_ = std::move(callback);
}

// Serves both the start and the move of a touch, so a finger that slides off the purchase button
// gives it back its full size. Working from the base scale keeps repeated moves from shrinking it
// further.
void SalesPromotionDialog::pressButtons(const engine::Vec2& point)
{
    updateCloseButtonState(&point, false);
    if (purchaseButton_ != nullptr) {
        const bool inside = isTouchInPanelChild(point, purchaseButton_);
        purchaseButton_->setScale(inside ? purchaseButtonBaseScale_ * kButtonPressedFactor : purchaseButtonBaseScale_);
    }
}

void SalesPromotionDialog::updateButtonsState(const engine::Vec2& point, bool released)
{
    // Acts only on release; the pressed look belongs to pressButtons.
    if (purchaseButton_ == nullptr || !released) {
        return;
    }
    purchaseButton_->setScale(purchaseButtonBaseScale_);
    if (isTouchInPanelChild(point, purchaseButton_)) {
        SoundManager::sharedInstance()->playMenuClickSound();
        callBackOnClickPurchaseButton_();
        // The callback runs while the countdown is still going, and only then does the clock stop.
        // A release outside the button leaves it running.
        stopCountingDown();
    }
}

bool SalesPromotionDialog::onTouchBegan(engine::Touch* touch)
{
    if (touch == nullptr || touchBlocked_) {
        return false;
    }
    pressButtons(convertTouchToNodeSpace(touch));
    return true;
}

void SalesPromotionDialog::onTouchMoved(engine::Touch* touch)
{
    if (touch == nullptr || touchBlocked_) {
        return;
    }
    pressButtons(convertTouchToNodeSpace(touch));
}

void SalesPromotionDialog::onTouchEnded(engine::Touch* touch)
{
    if (touch == nullptr || touchBlocked_) {
        return;
    }
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    updateCloseButtonState(&point, true);
    updateButtonsState(point, true);
}

void SalesPromotionDialog::onTouchCancelled(engine::Touch*)
{
}

void SalesPromotionDialog::onPurchaseSuccess()
{
    InAppPurchaseManager::onAnyPackGranted();
}

void SalesPromotionDialog::onIceBreakablePurchaseSuccess(StoreItemType item)
{
    // The class name in front picks this class's own step, even where a subclass has its own
    // onPurchaseSuccess.
    SalesPromotionDialog::onPurchaseSuccess();
    if (SalesPromotionManager::isIceBreakPackage(item)) {
        UserDataManager::sharedInstance()->setHasPurchasedIceBreakPackage();
    }
}

std::string SalesPromotionDialog::getPowerUpIconFrameName(PowerUpType type)
{
    return type == PowerUpTypeVortelWind ? "VortelWindIcon.png" : "TargetIcon.png";
}

// Must come before the log calls, which build on both texts. A price of 3 with a bonus of 5 gives
// the package id "3_5".
void SalesPromotionDialog::setOfferEvents(const std::string& prefix, int priceInteger, int bonusCount)
{
    eventPrefix_ = prefix;
    packageEventID_ = std::to_string(priceInteger) + "_" + std::to_string(bonusCount);
}

void SalesPromotionDialog::logOfferEvent(const char* ending) const
{
    // Held in a local, so the pointer passed below stays valid for the whole call.
    const std::string name = eventPrefix_ + ending;
    StatisticsManager::sharedInstance()->logSalesPromotionDialogEvent(name.c_str(), "source", packageEventID_.c_str());
}

void SalesPromotionDialog::logShowUpEvent()
{
    logOfferEvent("Show");
    StatisticsManager::sharedInstance()->logPurchaseItemShowUpEvent();
}

void SalesPromotionDialog::logClickPurchaseButtonEvent()
{
    logOfferEvent("Clicks");
    StatisticsManager::sharedInstance()->logPurchaseItemClickedEvent();
}

void SalesPromotionDialog::logPurchaseSuccessEvent()
{
    logOfferEvent("PurchaseSuccess");
}

// Adds the power-ups first and then records them as purchased. A type other than the two handled
// here adds nothing and records nothing.
void SalesPromotionDialog::grantPowerUps(PowerUpType type, int n)
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    if (type == PowerUpTypeVortelWind) {
        settings->addNewVortelWind(n);
    } else if (type == PowerUpTypeLaserAim) {
        settings->addNewLaserAim(n);
    } else {
        return;
    }
    StatisticsManager::sharedInstance()->onGetPowerUp(type, PowerUpAcquireSourcePurchase, n);
}
