#include "src/monetisation/SalesPromotionDialogPackageTwo.h"

#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/InAppPurchaseManager.h"
#include "src/monetisation/SalesPromotionManager.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>

namespace {

constexpr float kExtraIconY = 0.448f;

void setAllVisible(const std::vector<engine::Node*>& nodes, bool visible)
{
    for (engine::Node* node : nodes) {
        node->setVisible(visible);
    }
}

} // namespace

SalesPromotionDialogPackageTwo::SalesPromotionDialogPackageTwo()
{
    addTitleOverBanner("SpecialOfferLuckyOfferTitle.png");
    addRemainTimeTitle();
    addPackageDescriptionForNonBonus();
    addPackageDescriptionForBonusPowerUp();
    addSpecialOfferOldPowerUpCountSlash();
    addRemainedTimeLabel();
}

void SalesPromotionDialogPackageTwo::addPackageDescriptionForNonBonus()
{
    const engine::Size size = panelSize();
    const float x = 0.5f * size.width;
    nonBonusNodes_.push_back(
        addPanelLabel("This is the only chance!", "WhiteFont.fnt", 0.7f, engine::Vec2(x, 0.54f * size.height)));
    nonBonusNodes_.push_back(
        addPanelLabel("Get it before it's too late!", "WhiteFont.fnt", 0.7f, engine::Vec2(x, 0.45f * size.height)));
}

void SalesPromotionDialogPackageTwo::addPackageDescriptionForBonusPowerUp()
{
    const engine::Size size = panelSize();
    const float x = 0.5f * size.width;
    bonusNodes_.push_back(
        addPanelLabel("The lucky offer just for you to", "WhiteFont.fnt", 0.7f, engine::Vec2(x, 0.54f * size.height)));
    bonusNodes_.push_back(addPanelLabel("get extra                     for free!", "WhiteFont.fnt", 0.7f,
                                        engine::Vec2(x, 0.45f * size.height)));
}

void SalesPromotionDialogPackageTwo::replaceBonusNode(engine::Node* old, engine::Node* replacement)
{
    auto it = std::find(bonusNodes_.begin(), bonusNodes_.end(), old);
    if (old != nullptr && it != bonusNodes_.end()) {
        *it = replacement;
    } else {
        bonusNodes_.push_back(replacement);
    }
}

void SalesPromotionDialogPackageTwo::setExtraPowerUpIconInDescription(PowerUpType type)
{
    const engine::Size size = panelSize();
    engine::Node* old = extraPowerUpIcon_;
    replacePowerUpIcon(extraPowerUpIcon_, type, 0.5f, engine::Vec2(0.58f * size.width, kExtraIconY * size.height));
    replaceBonusNode(old, extraPowerUpIcon_);
}

void SalesPromotionDialogPackageTwo::setExtraPowerUpCountInDescription(int count)
{
    const engine::Size size = panelSize();
    engine::Node* old = extraCountLabel_;
    replaceCountLabel(extraCountLabel_, count, 0.7f, engine::Vec2(0.47f * size.width, kExtraIconY * size.height));
    replaceBonusNode(old, extraCountLabel_);
}

void SalesPromotionDialogPackageTwo::showUpAfterStoreDialogIsHidden(VortelGameDirector* director)
{
    SalesPromotionDialog::showUpAfterStoreDialogIsHidden(director);
    SalesPromotionManager* promotions = SalesPromotionManager::sharedInstance();
    info_ = PromotionPackageInfoForPurchaseFailedUser();
    promotions->getLastTryToPurchasePackageInfo(info_.powerUpType, info_.lastTriedItem);
    promotions->getPackageInfoForPurchaseFailedUser(info_);
    setSpecialOfferPrice(InAppPurchaseManager::sharedInstance()->getIAPItemPriceUTF8String(info_.offeredItem));
    startCountingDown(info_.countdownSeconds);
    setSpecialOfferSinglePowerUpType(info_.powerUpType);
    setSpecialOfferNewPowerUpCount(info_.baseCount + info_.bonusCount);
    setSpecialOfferDiscountValue(info_.discountPercent);
    const bool bonus = info_.bonusCount >= 1;
    if (bonus) {
        setExtraPowerUpIconInDescription(info_.powerUpType);
        setExtraPowerUpCountInDescription(info_.bonusCount);
        setSpecialOfferOldPowerUpCount(info_.baseCount);
    } else if (oldCountLabel_ != nullptr) {
        oldCountLabel_->setVisible(false);
    }
    setAllVisible(bonusNodes_, bonus);
    setAllVisible(nonBonusNodes_, !bonus);
    if (oldCountSlash_ != nullptr) {
        oldCountSlash_->setVisible(bonus);
    }
    logOfferEvent("UG2Promotion2Show", getPackageEventID());
    StatisticsManager::sharedInstance()->logPurchaseItemShowUpEvent();
}

std::string SalesPromotionDialogPackageTwo::getPackageEventID() const
{
    return packageEventID(info_.priceInteger, info_.bonusCount);
}

void SalesPromotionDialogPackageTwo::giveItemToPlayerWhenPurchaseSuccess()
{
    grantPowerUps(info_.powerUpType, info_.baseCount + info_.bonusCount);
}

void SalesPromotionDialogPackageTwo::logClickPurchaseButtonEvent()
{
    logOfferEvent("UG2Promotion2Clicks", getPackageEventID());
    StatisticsManager::sharedInstance()->logPurchaseItemClickedEvent();
}

void SalesPromotionDialogPackageTwo::logPurchaseSuccessEvent()
{
    logOfferEvent("UG2Promotion2PurchaseSuccess", getPackageEventID());
}

void SalesPromotionDialogPackageTwo::onPurchaseSuccess()
{
    SalesPromotionDialog::onPurchaseSuccess();
    if (SalesPromotionManager::isIceBreakPackage(info_.offeredItem)) {
        UserDataManager::sharedInstance()->setHasPurchasedIceBreakPackage();
    }
}
