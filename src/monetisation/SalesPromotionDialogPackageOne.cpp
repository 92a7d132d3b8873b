#include "src/monetisation/SalesPromotionDialogPackageOne.h"

#include "src/foundation/StatisticsManager.h"
#include "src/monetisation/InAppPurchaseManager.h"
#include "src/monetisation/SalesPromotionManager.h"

SalesPromotionDialogPackageOne::SalesPromotionDialogPackageOne()
{
    const engine::Size size = panelSize();
    addTitleOverBanner("SpecialOfferLuckyOfferTitle.png");
    addRemainTimeTitle();
    const float x = 0.5f * size.width;
    addPanelLabel("In return for your purchase,", "WhiteFont.fnt", 0.7f, engine::Vec2(x, 0.57f * size.height));
    addPanelLabel("here is a special offer to", "WhiteFont.fnt", 0.7f, engine::Vec2(x, 0.50f * size.height));
    // The gap in the line holds the extra count and icon.
    addPanelLabel(" get extra                     for free!", "WhiteFont.fnt", 0.7f,
                  engine::Vec2(x, 0.43f * size.height));
    addSpecialOfferOldPowerUpCountSlash();
    addRemainedTimeLabel();
}

void SalesPromotionDialogPackageOne::showUpAfterStoreDialogIsHidden(VortelGameDirector* director)
{
    SalesPromotionDialog::showUpAfterStoreDialogIsHidden(director);
    SalesPromotionManager* promotions = SalesPromotionManager::sharedInstance();
    info_ = PromotionPackageInfoForPurchasedUser();
    promotions->getLastPurchasedPackageInfo(info_.powerUpType, info_.lastPurchasedItem);
    promotions->getPackageInfoForPurchasedUser(info_);
    setSpecialOfferPrice(InAppPurchaseManager::sharedInstance()->getIAPItemPriceUTF8String(info_.offeredItem));
    startCountingDown(info_.countdownSeconds);
    setExtraPowerUpIconInDescription(info_.powerUpType);
    setSpecialOfferSinglePowerUpType(info_.powerUpType);
    setExtraPowerUpCountInDescription(info_.bonusCount);
    setSpecialOfferOldPowerUpCount(info_.baseCount);
    setSpecialOfferNewPowerUpCount(info_.baseCount + info_.bonusCount);
    setSpecialOfferDiscountValue(info_.discountPercent);
    logOfferEvent("UG1Promotion1Show", getPackageEventID());
    StatisticsManager::sharedInstance()->logPurchaseItemShowUpEvent();
}

void SalesPromotionDialogPackageOne::setExtraPowerUpIconInDescription(PowerUpType type)
{
    const engine::Size size = panelSize();
    replacePowerUpIcon(extraPowerUpIcon_, type, 0.5f, engine::Vec2(0.58f * size.width, 0.43f * size.height));
}

void SalesPromotionDialogPackageOne::setExtraPowerUpCountInDescription(int count)
{
    const engine::Size size = panelSize();
    replaceCountLabel(extraCountLabel_, count, 0.7f, engine::Vec2(0.47f * size.width, 0.43f * size.height));
}

std::string SalesPromotionDialogPackageOne::getPackageEventID() const
{
    return packageEventID(info_.priceInteger, info_.bonusCount);
}

void SalesPromotionDialogPackageOne::giveItemToPlayerWhenPurchaseSuccess()
{
    grantPowerUps(info_.powerUpType, info_.baseCount + info_.bonusCount);
}

void SalesPromotionDialogPackageOne::logClickPurchaseButtonEvent()
{
    logOfferEvent("UG1Promotion1Clicks", getPackageEventID());
    StatisticsManager::sharedInstance()->logPurchaseItemClickedEvent();
}

void SalesPromotionDialogPackageOne::logPurchaseSuccessEvent()
{
    logOfferEvent("UG1Promotion1PurchaseSuccess", getPackageEventID());
}

void SalesPromotionDialogPackageOne::onHidden() { stopCountingDown(); }
