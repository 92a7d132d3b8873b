/*
 * Offers power-up packs in two columns of four and hands them out after a purchase. One button
 * index links everything: 0 to 3 are VortelWind and 4 to 7 laser aim, from the top row down, and
 * the same index selects amount, price, store item and icon position. A press only reports its
 * index through the purchase callback; the items arrive when giveItemToPlayerWhenPurchaseSuccess
 * is called with it. Each show refreshes the prices of unlocked columns and takes input only after
 * kTouchDelay.
 */
#include "src/play/GameStoreDialog.h"

#include "src/foundation/PowerUpAcquireSource.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/InAppPurchaseManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"
#include "src/widgets/GrayscaleSprite.h"

#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

#include <string>

namespace {

// Indexed by button, so the order has to match the rows of both columns: button 6 is the third
// laser aim row and holds 25.
constexpr int kPackAmounts[GameStoreDialog::kPackButtons] = {5, 10, 25, 100, 5, 10, 25, 100};
// Both the first index of the right column and the border between the two power-up types.
constexpr int kLaserAimFirstButton = 4;
// Distance between two rows as a share of the panel height.
constexpr float kRowStep = 0.149f;
constexpr float kPriceScale = 0.65f;

// Guards the array reads of the methods that take a button index from outside.
bool isValidButton(int i)
{
    return i >= 0 && i < GameStoreDialog::kPackButtons;
}

} // namespace

GameStoreDialog::GameStoreDialog()
{
    UserDataManager* user = UserDataManager::sharedInstance();
    const bool vortelWindUnlocked = user->isVortelWindUnlocked();
    const bool laserAimUnlocked = user->isLaserAimUnlocked();
    const bool adsRemoved = user->isAdsRemoved();

    const float winWidth = engine::Director::sharedDirector()->getWinSize().width;
    // Makes the panel 80% of the window width: a 640 wide window and an 800 wide panel give 0.64,
    // so the panel shows 512 wide. This has to precede the pack buttons, whose stored world
    // positions and scales depend on it.
    panelScale_ = winWidth / panel_->getContentSize().width * 0.8f;
    panel_->setScale(panelScale_);
    // The headings, buttons and tags all read the column and row positions, so these are computed
    // before any of them is added.
    computePositions(adsRemoved);

    const engine::Size& size = panel_->getContentSize();
    const float w = size.width;
    const float h = size.height;
    addBackground();
    addShelter();
    addColumnHeadings();
    addPackButtons(0, vortelWindUnlocked, vortelWindColumnX_);
    addPackButtons(kLaserAimFirstButton, laserAimUnlocked, laserAimColumnX_);
    // The tags appear only beside unlocked columns, and the tip once, however many columns are
    // unlocked.
    if (!adsRemoved) {
        if (vortelWindUnlocked) {
            addNoAdsLabels(vortelWindColumnX_);
        }
        if (laserAimUnlocked) {
            addNoAdsLabels(laserAimColumnX_);
        }
        if (vortelWindUnlocked || laserAimUnlocked) {
            engine::Sprite* tip = PlayNodes::sprite("ShopPanelRemoveAdsTipLabel.png");
            // Inside the panel, under the last row's prices: below it the tip lay over the HUD.
            tip->setPosition(0.5f * w, 0.057f * h);
            panel_->addChild(tip);
            // Kept with the tags so that hideAdsLabels hides the tip too.
            adsLabels_.push_back(tip);
        }
    }
    addCloseButton();
}

GameStoreDialog::~GameStoreDialog()
{
    setTouchEnabled(false);
}

void GameStoreDialog::computePositions(bool adsRemoved)
{
    const engine::Size& size = panel_->getContentSize();
    // The no-ads tags stand on the outer side of each column, so the columns stay centred.
    vortelWindColumnX_ = (adsRemoved ? 0.3f : 0.31f) * size.width;
    laserAimColumnX_ = (adsRemoved ? 0.7f : 0.69f) * size.width;
    // A little above the panel's middle, which leaves the tip its line under the last row.
    headerY_ = 0.728f * size.height;
    // The first row lies three quarters of a step under the headings and the others a full step
    // apart, which puts the rows at about 0.616, 0.467, 0.318 and 0.169 of the panel height.
    rowY_[0] = headerY_ - 0.75f * kRowStep * size.height;
    for (int row = 1; row < 4; ++row) {
        rowY_[row] = rowY_[row - 1] - kRowStep * size.height;
    }
}

void GameStoreDialog::addPanelSprite(const char* frame, const engine::Vec2& position, float scale, int z)
{
    engine::Sprite* sprite = PlayNodes::sprite(frame);
    sprite->setPosition(position);
    sprite->setScale(scale);
    panel_->addChild(sprite, z);
}

void GameStoreDialog::addBackground()
{
    const engine::Size& size = panel_->getContentSize();
    addPanelSprite("ShopPanelBackground.png", engine::Vec2(0.5f * size.width, 0.48f * size.height), 2.5f);
}

void GameStoreDialog::addShelter()
{
    const engine::Size& size = panel_->getContentSize();
    addPanelSprite("ShopPanelShelter.png", engine::Vec2(0.5f * size.width, 0.83f * size.height), 1.5f, 9);
}

void GameStoreDialog::addColumnHeadings()
{
    addPanelSprite("ShopLollipopLabel.png", engine::Vec2(vortelWindColumnX_, headerY_), 0.8f);
    addPanelSprite("ShopTargetLabel.png", engine::Vec2(laserAimColumnX_, headerY_), 0.8f);
}

// Fills four entries of packButtons_ from first on, which addPowerUpIcons then reads. A locked
// column gets the same buttons and differs only in its grey icons.
void GameStoreDialog::addPackButtons(int first, bool unlocked, float columnX)
{
    for (int row = 0; row < 4; ++row) {
        engine::Sprite* button = PlayNodes::sprite("ShopPanelButton.png");
        button->setScale(kPackButtonScale);
        button->setPosition(columnX, rowY_[row]);
        panel_->addChild(button);
        packButtons_[first + row] = button;
    }
    addPowerUpIcons(first, unlocked);
}

void GameStoreDialog::addPowerUpIcons(int first, bool unlocked)
{
    const char* iconFrame = first == 0 ? "VortelWindIcon.png" : "TargetIcon.png";
    for (int i = first; i < first + 4; ++i) {
        engine::Sprite* button = packButtons_[i];
        const engine::Size& size = button->getContentSize();
        const engine::Vec2 iconPosition(0.28f * size.width, 0.6f * size.height);
        engine::Sprite* icon =
            unlocked ? PlayNodes::sprite(iconFrame)
                     : static_cast<engine::Sprite*>(GrayscaleSprite::createWithSpriteFrameName(iconFrame));
        icon->setPosition(iconPosition);
        icon->setScale(kIconScale);
        button->addChild(icon);
        // Taken while the panel stands where the constructor has it. The values are not updated
        // when the panel slides in or out, so they describe the resting place, not a moment of the
        // animation.
        iconWorldPositions_[i] = button->convertToWorldSpace(iconPosition);
        // Icon, button and panel are nested, so the size on screen is the product of their three
        // scales.
        iconWorldScales_[i] = kIconScale * kPackButtonScale * panelScale_;

        engine::LabelBMFont* amount = PlayNodes::label("x" + std::to_string(kPackAmounts[i]), "MainFont.fnt");
        amount->setScale(0.8f);
        // "x100" keeps clear of the icon.
        amount->setPosition(0.72f * size.width, 0.6f * size.height);
        button->addChild(amount);
    }
}

void GameStoreDialog::addNoAdsLabels(float columnX)
{
    // The sign points away from the panel's middle: the left column at 0.31 of the width gives -1
    // and the right one at 0.69 gives 1. The offset uses the width of button 0, so the pack
    // buttons have to exist already.
    const float side = columnX < 0.5f * panel_->getContentSize().width ? -1.0f : 1.0f;
    for (int row = 0; row < 4; ++row) {
        engine::Sprite* label = PlayNodes::sprite("ShopPanelNoAdsLabel.png");
        label->setScale(0.7f);
        label->setPosition(columnX + side * 0.65f * packButtons_[0]->getContentSize().width, rowY_[row]);
        panel_->addChild(label);
        adsLabels_.push_back(label);
    }
}

// The first unlocked column: VortelWind, else laser aim, else none.
int GameStoreDialog::firstUnlockedColumn()
{
    // The result is the column's first button index, 0 or 4, not a column number; -1 tells the
    // callers to do nothing.
    UserDataManager* user = UserDataManager::sharedInstance();
    if (user->isVortelWindUnlocked()) {
        return 0;
    }
    return user->isLaserAimUnlocked() ? kLaserAimFirstButton : -1;
}

// Serves a single column: with both unlocked, only the VortelWind column gets tags from this call.
void GameStoreDialog::addNoAdsLabels()
{
    const int first = firstUnlockedColumn();
    if (first >= 0) {
        addNoAdsLabels(first == 0 ? vortelWindColumnX_ : laserAimColumnX_);
    }
}

// Also limited to the first unlocked column, whereas showUp refreshes every unlocked one.
void GameStoreDialog::updatePriceLabels()
{
    const int first = firstUnlockedColumn();
    if (first >= 0) {
        updatePriceLabels(first);
    }
}

void GameStoreDialog::setCallbackWhenPurchaseButtonClicked(std::function<void(int)> callback)
{
    callBackOnClickPurchaseButton_ = std::move(callback);
}

void GameStoreDialog::showUpDirectly(StoreDialogSource source)
{
    // Stored before showUp because the delayed step there reports it to the statistics.
    source_ = source;
    showUp();
}

void GameStoreDialog::showUpFromGameFailDialog()
{
    showUpDirectly(StoreDialogSourceSaveMe);
}

// Prices are fetched anew on each show, and only for unlocked columns.
void GameStoreDialog::showUp()
{
    shown_ = true;
    touchDisabled_ = false;
    UserDataManager* user = UserDataManager::sharedInstance();
    if (user->isVortelWindUnlocked()) {
        updatePriceLabels(0);
    }
    if (user->isLaserAimUnlocked()) {
        updatePriceLabels(kLaserAimFirstButton);
    }
    showPanelFromBottom();
    director_->runInFuture(
        [this] {
            // Logged ahead of the check below, so a store hidden again within the delay is still
            // counted.
            StatisticsManager::sharedInstance()->onStoreDialogShowUp(source_);
            // Hidden before this step: neither touches nor the back key are taken.
            if (!shown_) {
                return;
            }
            setTouchEnabled(true);
            backKeyGuard_.activate(getCallbackWhenCloseButtonClicked());
        },
        kTouchDelay);
}

// Replaces the four price labels from first on. An old label is removed before its pointer is
// overwritten, otherwise it would stay on the button under the new one. The label is a child of
// the button and shrinks with it when pressed.
void GameStoreDialog::updatePriceLabels(int first)
{
    InAppPurchaseManager* store = InAppPurchaseManager::sharedInstance();
    for (int i = first; i < first + 4; ++i) {
        if (priceLabels_[i] != nullptr) {
            priceLabels_[i]->removeFromParentAndCleanup(true);
        }
        engine::Sprite* button = packButtons_[i];
        priceLabels_[i] =
            PlayNodes::label(store->getIAPItemPriceUTF8String(getIAPTypeOfButton(i)), "GreenDigitFont.fnt");
        priceLabels_[i]->setScale(kPriceScale);
        priceLabels_[i]->setPosition(0.5f * button->getContentSize().width, 0.04f * button->getContentSize().height);
        button->addChild(priceLabels_[i]);
    }
}

void GameStoreDialog::hide()
{
    // The back key is given up at once, and the cleared shown_ keeps a showUp step still pending
    // from opening input on a hidden store. The panel turns invisible only after
    // kPanelInvisibleDelay, which leaves time for the slide.
    backKeyGuard_.deactivate();
    shown_ = false;
    hidePanelToBottom(kHideDuration);
    setTouchEnabled(false);
    director_->runInFuture([this] { panel_->setVisible(false); }, kPanelInvisibleDelay);
}

// Takes the index that the purchase callback reported: 6 adds 25 laser aims through the director
// and logs the same 25 as purchased. An index out of range gives nothing and logs nothing.
void GameStoreDialog::giveItemToPlayerWhenPurchaseSuccess(int i)
{
    if (!isValidButton(i)) {
        return;
    }
    const int n = getItemCountOfButton(i);
    const PowerUpType type = getPowerUpTypeOfButton(i);
    if (type == PowerUpTypeLaserAim) {
        director_->onGetNewLaserAims(n);
    } else {
        director_->onGetNewVortelWinds(n);
    }
    StatisticsManager::sharedInstance()->onGetPowerUp(type, PowerUpAcquireSourcePurchase, n);
}

void GameStoreDialog::hideAdsLabels()
{
    for (engine::Sprite* label : adsLabels_) {
        label->setVisible(false);
    }
}

int GameStoreDialog::getItemCountOfButton(int i)
{
    return isValidButton(i) ? kPackAmounts[i] : 0;
}

// Relies on StoreItemType numbering the packs from 1 in button order, so button 0 maps to 1 and
// button 7 to 8. The index is not checked, so callers have to pass a valid one.
StoreItemType GameStoreDialog::getIAPTypeOfButton(int i)
{
    return static_cast<StoreItemType>(i + 1);
}

// The range check comes first because the comparison below would otherwise count negative indexes
// as VortelWind.
PowerUpType GameStoreDialog::getPowerUpTypeOfButton(int i)
{
    if (!isValidButton(i)) {
        return PowerUpTypeNone;
    }
    return i < kLaserAimFirstButton ? PowerUpTypeVortelWind : PowerUpTypeLaserAim;
}

bool GameStoreDialog::isLollipopButton(int i)
{
    return i >= 0 && i < kLaserAimFirstButton;
}

// An index out of range yields a default point, and getButtonIconScaleInWorld yields 1 in the same
// case.
engine::Vec2 GameStoreDialog::getButtonIconPositionInWorld(int i) const
{
    return isValidButton(i) ? iconWorldPositions_[i] : engine::Vec2();
}

float GameStoreDialog::getButtonIconScaleInWorld(int i) const
{
    return isValidButton(i) ? iconWorldScales_[i] : 1.0f;
}

// Every pack button is rescaled on each call, so the one the finger has left grows back while the
// new one shrinks.
void GameStoreDialog::updatePackButtonLooks(const engine::Vec2& point)
{
    updateCloseButtonState(&point, false);
    for (engine::Sprite* button : packButtons_) {
        button->setScale(isTouchInPanelChild(point, button) ? kPressedFactor * kPackButtonScale : kPackButtonScale);
    }
}

bool GameStoreDialog::onTouchBegan(engine::Touch* touch)
{
    // While disabled, the touch is left unclaimed; showUp clears the flag again.
    if (touchDisabled_) {
        return false;
    }
    updatePackButtonLooks(convertTouchToNodeSpace(touch));
    return true;
}

void GameStoreDialog::onTouchMoved(engine::Touch* touch)
{
    if (!touchDisabled_) {
        updatePackButtonLooks(convertTouchToNodeSpace(touch));
    }
}

void GameStoreDialog::onTouchEnded(engine::Touch* touch)
{
    if (touchDisabled_) {
        return;
    }
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    updateCloseButtonState(&point, true);
    // The loop goes on after a hit, so that all the buttons get their normal scale back. The
    // callback receives the bare index and, as no lock is checked here, a press on a locked column
    // is reported as well.
    for (int i = 0; i < kPackButtons; ++i) {
        engine::Sprite* button = packButtons_[i];
        button->setScale(kPackButtonScale);
        if (isTouchInPanelChild(point, button)) {
            SoundManager::sharedInstance()->playMenuClickSound();
            callBackOnClickPurchaseButton_(i);
            packButtonClicked_ = true;
        }
    }
}

void GameStoreDialog::onTouchCancelled(engine::Touch*)
{
    if (!touchDisabled_ && closeButton_ != nullptr) {
        closeButton_->setScale(closeButtonScale_);
    }
}
