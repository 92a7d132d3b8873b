/*
 * Shows a two-part deal, a base pack plus a bonus, which may be of two different power-ups. The
 * constructor fixes the title and texts for one show context; a show call then sets the context
 * and, in the promotion scene, the host, and runs the common showUp. That loads info_ from the
 * promotion manager, and the price, discount, count rows and events are all filled from it, as are
 * the later grant and purchase bookkeeping. With a host scene, showUp also queues onShowUp and, if
 * the store has no price text yet, repeated price checks. Over play no host is set, so neither is
 * queued here.
 */
#include "src/monetisation/SalesPromotionDialogPackageThree.h"

#include "src/foundation/UserDataManager.h"
#include "src/monetisation/InAppPurchaseManager.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/monetisation/SalesPromotionScene.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

namespace {

// Wait before onShowUp in the promotion scene, a little longer than the base's 0.3 s kShowUpDelay.
constexpr float kSceneShowUpDelay = 0.4f;
constexpr float kPriceRetryDelay = 0.5f;

const char* titleFrame(SalesPromotionDialogPackageThree::ShowFrom from)
{
    switch (from) {
    case SalesPromotionDialogPackageThree::WhenLaunchUp:
        return "SpecialOfferCrazyOfferTitle.png";
    case SalesPromotionDialogPackageThree::BeforeEnterNewLevel:
        return "SpecialOfferBonusDealTitle.png";
    default:
        return "SpecialOfferSpecialOfferTitle.png";
    }
}

// Gate for the count rows: a type that fails it gets neither an icon nor a number there.
bool isCountedPowerUp(PowerUpType type)
{
    return type == PowerUpTypeVortelWind || type == PowerUpTypeLaserAim;
}

// Detaching may destroy a node, so the list is emptied as well; otherwise the next call would
// touch stale pointers.
void removeAll(std::vector<engine::Node*>& nodes)
{
    for (engine::Node* node : nodes) {
        node->removeFromParentAndCleanup(true);
    }
    nodes.clear();
}

} // namespace

// The constructor already adds labels to the panel, so that work is done before init() runs. A
// failed init() deletes the dialog and gives null, which callers must check. On success the dialog
// is autoreleased, so the caller has to add it to a parent or retain it to keep it.
SalesPromotionDialogPackageThree* SalesPromotionDialogPackageThree::createFor(ShowFrom from)
{
    auto* dialog = new SalesPromotionDialogPackageThree(from);
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

SalesPromotionDialogPackageThree* SalesPromotionDialogPackageThree::createForStoreDialog()
{
    return createFor(ForStoreDialog);
}

SalesPromotionDialogPackageThree* SalesPromotionDialogPackageThree::createWhenLaunchUp()
{
    return createFor(WhenLaunchUp);
}

SalesPromotionDialogPackageThree* SalesPromotionDialogPackageThree::createBeforeEnterNewLevel()
{
    return createFor(BeforeEnterNewLevel);
}

// Title and headings are picked from showFrom_ here and are not rebuilt on showing. The dialog
// should therefore be shown through the call that matches the way it was created.
SalesPromotionDialogPackageThree::SalesPromotionDialogPackageThree(ShowFrom from) : showFrom_(from)
{
    addTitle();
    addDescriptionTitle();
    addDescription();
}

void SalesPromotionDialogPackageThree::addTitle()
{
    addTitleOverBanner(titleFrame(showFrom_));
}

void SalesPromotionDialogPackageThree::addDescriptionTitle()
{
    const engine::Size size = panelSize();
    const bool newWorld = showFrom_ == BeforeEnterNewLevel;
    addPanelLabel(newWorld ? "Wow, you've started a new world!" : "Special deal delivery!", "WhiteFont.fnt", 0.55f,
                  engine::Vec2(0.5f * size.width, 0.85f * size.height));
    addPanelLabel(newWorld ? "A special bonus deal only for you!" : "Go and catch it!", "WhiteFont.fnt", 0.55f,
                  engine::Vec2(0.5f * size.width, 0.80f * size.height));
}

void SalesPromotionDialogPackageThree::addDescription()
{
    const engine::Size size = panelSize();
    const float x = 0.5f * size.width;
    addPanelLabel("for just", "WhiteFont.fnt", 0.7f, engine::Vec2(x, 0.64f * size.height));
    addPanelLabel("It doesn't get any cheaper", "WhiteFont.fnt", 0.55f, engine::Vec2(x, 0.45f * size.height));
    addPanelLabel("than this!", "WhiteFont.fnt", 0.55f, engine::Vec2(x, 0.40f * size.height));
}

// Leaves hostScene_ unset, so showUp queues nothing itself; the base call takes the director,
// whose queue runs onShowUp.
void SalesPromotionDialogPackageThree::showUpAfterStoreDialogIsHidden(DeferredCallHost* director)
{
    showFrom_ = ForStoreDialog;
    SalesPromotionDialog::showUpAfterStoreDialogIsHidden(director);
    showUp();
}

void SalesPromotionDialogPackageThree::showUpWhenLaunchUp(SalesPromotionScene* scene)
{
    showFrom_ = WhenLaunchUp;
    // Has to be set before showUp, which checks it to decide whether to queue onShowUp and the
    // price checks.
    hostScene_ = scene;
    showUpInPromotionScene();
    showUp();
}

void SalesPromotionDialogPackageThree::showUpWhenFirstTimeEnterNewWorld(SalesPromotionScene* scene)
{
    showFrom_ = BeforeEnterNewLevel;
    hostScene_ = scene;
    showUpInPromotionScene();
    showUp();
}

// Common part of the three show calls; showFrom_ and, in the scene, hostScene_ must be set
// beforehand. The queued calls capture this, so the dialog must still exist when they run.
void SalesPromotionDialogPackageThree::showUp()
{
    SalesPromotionManager* promotions = SalesPromotionManager::sharedInstance();
    const bool adsRemoved = UserDataManager::sharedInstance()->isAdsRemoved();
    // Starts from a blank package so that no value of an earlier offer carries over.
    info_ = CommonPromotionPackageInfo();
    const char* eventPrefix = "";
    switch (showFrom_) {
    case ForStoreDialog:
        promotions->getPackageInfoForNeverPurchasedUser(info_);
        eventPrefix = "UG3Promotion3";
        break;
    case WhenLaunchUp:
        // At launch the ads-removed flag stands for having purchased: it selects both the package
        // and the event family.
        if (adsRemoved) {
            promotions->getPackageInfoForPurchasedUserWhenLaunchUp(info_);
        } else {
            promotions->getPackageInfoForNeverPurchasedUser(info_);
        }
        eventPrefix = adsRemoved ? "Promotion4" : "UG4Promotion3";
        break;
    case BeforeEnterNewLevel:
        promotions->getPackageInfoBeforeEnterNewWorldFirstLevel(info_);
        eventPrefix = "Promotion5";
        break;
    }
    // Must come before logShowUpEvent, which logs under the family and source set here.
    setOfferEvents(eventPrefix, info_.priceInteger, info_.bonusCount);
    std::string price = InAppPurchaseManager::sharedInstance()->getIAPItemPriceUTF8String(info_.offeredItem);
    // An empty text means the store has no price to give yet. The default price fills the labels
    // meanwhile, and a host scene lets checkPriceFromStore replace it later.
    if (price.empty()) {
        price = SalesPromotionManager::getDefaultPrice(info_.offeredItem);
        if (hostScene_ != nullptr) {
            hostScene_->runInFuture([this] { checkPriceFromStore(); }, kPriceRetryDelay);
        }
    }
    setPriceText(price);
    setSpecialOfferDiscountValue(info_.discountPercent);
    setPowerUpCountInDescription(info_.basePowerUpType, info_.baseCount, info_.bonusPowerUpType, info_.bonusCount);
    setPowerUpCountInPurchaseButtonSlot(info_.basePowerUpType, info_.baseCount, info_.bonusPowerUpType,
                                        info_.bonusCount);
    logShowUpEvent();
    // Delayed because onShowUp records world positions of the icons, which depend on where the
    // panel is at that moment.
    if (hostScene_ != nullptr) {
        hostScene_->runInFuture([this] { onShowUp(); }, kSceneShowUpDelay);
    }
}

void SalesPromotionDialogPackageThree::setPriceText(const std::string& price)
{
    setSpecialOfferPrice(price);
    setPriceInDescription(price);
}

void SalesPromotionDialogPackageThree::checkPriceFromStore()
{
    const std::string price = InAppPurchaseManager::sharedInstance()->getIAPItemPriceUTF8String(info_.offeredItem);
    if (hostScene_ == nullptr || !price.empty()) {
        setPriceText(price);
        return;
    }
    // An empty answer queues one further look, so the polling ends with the first price text the
    // store returns.
    hostScene_->runInFuture([this] { checkPriceFromStore(); }, kPriceRetryDelay);
}

// Builds a new label on each call, so the old one is removed first and the green colour is applied
// again.
void SalesPromotionDialogPackageThree::setPriceInDescription(const std::string& price)
{
    if (descriptionPriceLabel_ != nullptr) {
        descriptionPriceLabel_->removeFromParentAndCleanup(true);
    }
    const engine::Size size = panelSize();
    descriptionPriceLabel_ =
        addPanelLabel(price, "WhiteFont.fnt", 0.7f, engine::Vec2(0.5f * size.width, 0.55f * size.height));
    descriptionPriceLabel_->setColor(engine::Color3B(0, 255, 0));
}

// Puts the icon and its number at the same height and appends both to nodes, so that removeAll can
// clear them later. Returns the icon, or null for a type without one, and callers that keep the
// result must allow for that.
engine::Sprite* SalesPromotionDialogPackageThree::addCountsPart(std::vector<engine::Node*>& nodes, PowerUpType type,
                                                                int count, const engine::Vec2& iconPosition,
                                                                float countX)
{
    if (!isCountedPowerUp(type)) {
        return nullptr;
    }
    engine::Sprite* icon = addPanelSprite(getPowerUpIconFrameName(type), 0.5f, iconPosition);
    nodes.push_back(icon);
    nodes.push_back(addPanelLabel(std::to_string(count), "WhiteFont.fnt", 0.7f, engine::Vec2(countX, iconPosition.y)));
    return icon;
}

// Rebuilds the row as base count, base icon, plus sign, bonus count, bonus icon. On a panel 600
// wide, s is 60 and the plus sits at 300. Counts of 50 put the base number at 180 and its icon at
// 240, the bonus number at 360 and its icon at 420. At 100 or more the base number moves left to
// 168 and the bonus icon right to 432, making room for the third digit.
void SalesPromotionDialogPackageThree::setPowerUpCountInDescription(PowerUpType base, int baseCount, PowerUpType bonus,
                                                                    int bonusCount)
{
    removeAll(descriptionCountNodes_);
    const engine::Size size = panelSize();
    const float s = 0.1f * size.width;
    const float x = 0.5f * size.width;
    const float y = 0.72f * size.height;
    descriptionCountNodes_.push_back(addPanelLabel("+", "WhiteFont.fnt", 0.8f, engine::Vec2(x, y)));
    addCountsPart(descriptionCountNodes_, base, baseCount, engine::Vec2(x - s, y),
                  x - 2.0f * s - (baseCount >= 100 ? 0.2f * s : 0.0f));
    const float bonusIconX = x + 2.0f * s + (bonusCount >= 100 ? 0.2f * s : 0.0f);
    addCountsPart(descriptionCountNodes_, bonus, bonusCount, engine::Vec2(bonusIconX, y),
                  bonusIconX - s - (bonusCount >= 100 ? 0.2f * s : 0.0f));
}

void SalesPromotionDialogPackageThree::setPowerUpCountInPurchaseButtonSlot(PowerUpType base, int baseCount,
                                                                           PowerUpType bonus, int bonusCount)
{
    removeAll(slotCountNodes_);
    // The single-type display is hidden, not removed, because the base's members still point to
    // these nodes. Hiding also covers the old slash, which stays on the panel when a new one is
    // added.
    for (engine::Node* node :
         {static_cast<engine::Node*>(singlePowerUpIcon_), static_cast<engine::Node*>(oldCountSlash_),
          static_cast<engine::Node*>(oldCountLabel_), static_cast<engine::Node*>(newCountLabel_)}) {
        if (node != nullptr) {
            node->setVisible(false);
        }
    }
    // removeAll may have destroyed the icons these pointed to, and onShowUp reads them if they are
    // not null.
    baseIcon_ = nullptr;
    bonusIcon_ = nullptr;
    // One shared type is shown as old and new totals: 100 plus a bonus of 50 gives 100 with a
    // slash and 150 beside it.
    if (base == bonus) {
        setSpecialOfferSinglePowerUpType(base);
        addSpecialOfferOldPowerUpCountSlash();
        setSpecialOfferOldPowerUpCount(baseCount);
        setSpecialOfferNewPowerUpCount(baseCount + bonusCount);
        return;
    }
    const float w = panelSize().width;
    const float s = 0.09f * w;
    const float x = 0.33f * w;
    const float y = buttonSlotY();
    slotCountNodes_.push_back(addPanelLabel("+", "WhiteFont.fnt", 0.8f, engine::Vec2(x, y)));
    // Same scheme as the description row, but narrower and left of centre: at width 600, s is 54
    // and the plus sits at 198. A base count of 50 puts the icon at 144 and the number at 90.
    baseIcon_ = addCountsPart(slotCountNodes_, base, baseCount, engine::Vec2(x - s, y),
                              x - 2.0f * s - (baseCount >= 100 ? 0.15f * s : 0.0f));
    if (baseIcon_ != nullptr) {
        // The 0.5 repeats the icon scale used in addCountsPart; change both together.
        baseIconScale_ = 0.5f * panelScale_;
    }
    const float bonusIconX = x + 2.0f * s + (bonusCount >= 100 ? 0.1f * s : 0.0f);
    bonusIcon_ = addCountsPart(slotCountNodes_, bonus, bonusCount, engine::Vec2(bonusIconX, y),
                               bonusIconX - s - (bonusCount >= 100 ? 0.15f * s : 0.0f));
    if (bonusIcon_ != nullptr) {
        bonusIconScale_ = 0.5f * panelScale_;
    }
}

// Icon positions are relative to the panel, so they are converted once it is in place. When base
// and bonus share a type both icons are null, and the two stored positions stay as they were.
void SalesPromotionDialogPackageThree::onShowUp()
{
    SalesPromotionDialog::onShowUp();
    if (bonusIcon_ != nullptr) {
        bonusIconWorldPosition_ = panel_->convertToWorldSpace(bonusIcon_->getPosition());
    }
    if (baseIcon_ != nullptr) {
        baseIconWorldPosition_ = panel_->convertToWorldSpace(baseIcon_->getPosition());
    }
}

// Grants the parts separately, so 100 plus 50 of one type makes two grants and two log entries. A
// part with a count of zero is skipped. onPurchaseSuccess does not call this directly.
void SalesPromotionDialogPackageThree::giveItemToPlayerWhenPurchaseSuccess()
{
    if (info_.baseCount > 0) {
        grantPowerUps(info_.basePowerUpType, info_.baseCount);
    }
    if (info_.bonusCount >= 1) {
        grantPowerUps(info_.bonusPowerUpType, info_.bonusCount);
    }
}

void SalesPromotionDialogPackageThree::onPurchaseSuccess()
{
    onIceBreakablePurchaseSuccess(info_.offeredItem);
}

std::string SalesPromotionDialogPackageThree::getPowerUpIconFileName(PowerUpType type)
{
    return isCountedPowerUp(type) ? getPowerUpIconFrameName(type) : std::string();
}
