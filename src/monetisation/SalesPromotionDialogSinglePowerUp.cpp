/*
 * Turns a recorded pack into an on-screen offer of one power-up and later hands over what was
 * offered. showOffer fills info_ through SalesPromotionManager, and the purchase item, the granted
 * amount and the price text all come from that one struct, so it has to run before the getters or
 * the grant mean anything.
 */
#include "src/monetisation/SalesPromotionDialogSinglePowerUp.h"

#include "src/monetisation/InAppPurchaseManager.h"
#include "src/monetisation/SalesPromotionManager.h"

#include <utility>

SalesPromotionDialogSinglePowerUp::SalesPromotionDialogSinglePowerUp(std::string eventPrefix, float extraY)
    : offerEventPrefix_(std::move(eventPrefix)), extraY_(extraY)
{
}

void SalesPromotionDialogSinglePowerUp::showOffer(DeferredCallHost* director, PowerUpType type, StoreItemType item)
{
    SalesPromotionDialog::showUpAfterStoreDialogIsHidden(director);
    info_ = PromotionPackageInfoForPurchasedUser();
    info_.powerUpType = type;
    info_.lastItem = item;
    // The builder reads lastItem and writes offeredItem, the counts and the countdown, so the item
    // goes in before it and the events, price and timer come after it.
    SalesPromotionManager::sharedInstance()->getPackageInfoForPurchasedUser(info_);
    setOfferEvents(offerEventPrefix_, info_.priceInteger, info_.bonusCount);
    setSpecialOfferPrice(InAppPurchaseManager::sharedInstance()->getIAPItemPriceUTF8String(info_.offeredItem));
    startCountingDown(info_.countdownSeconds);
}

void SalesPromotionDialogSinglePowerUp::setExtraPowerUpIconInDescription(PowerUpType type)
{
    const engine::Size size = panelSize();
    replacePowerUpIcon(extraPowerUpIcon_, type, 0.5f, engine::Vec2(0.58f * size.width, extraY_ * size.height));
}

void SalesPromotionDialogSinglePowerUp::setExtraPowerUpCountInDescription(int count)
{
    const engine::Size size = panelSize();
    replaceCountLabel(extraCountLabel_, count, 0.7f, engine::Vec2(0.47f * size.width, extraY_ * size.height));
}

void SalesPromotionDialogSinglePowerUp::giveItemToPlayerWhenPurchaseSuccess()
{
    grantPowerUps(info_.powerUpType, info_.baseCount + info_.bonusCount);
}

void SalesPromotionDialogSinglePowerUp::addTitle()
{
    addTitleOverBanner("SpecialOfferLuckyOfferTitle.png");
}
