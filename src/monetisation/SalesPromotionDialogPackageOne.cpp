/*
 * Offers the pack type of the player's last purchase again, with bonus units on top. The
 * constructor lays out the fixed texts, and showing then fills in icons, counts and discount from
 * info_.
 */
#include "src/monetisation/SalesPromotionDialogPackageOne.h"

#include "src/monetisation/SalesPromotionManager.h"

SalesPromotionDialogPackageOne::SalesPromotionDialogPackageOne()
    : SalesPromotionDialogSinglePowerUp("UG1Promotion1", 0.43f)
{
    const engine::Size size = panelSize();
    addTitle();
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

void SalesPromotionDialogPackageOne::showUpAfterStoreDialogIsHidden(DeferredCallHost* director)
{
    PowerUpType type = PowerUpTypeNone;
    StoreItemType item = StoreItemTypeNone;
    // Both values start as None and are passed by name to the manager, whose answer showOffer
    // takes. The setters below read info_, so they have to stay after showOffer.
    SalesPromotionManager::sharedInstance()->getLastPurchasedPackageInfo(type, item);
    showOffer(director, type, item);
    setExtraPowerUpIconInDescription(info_.powerUpType);
    setSpecialOfferSinglePowerUpType(info_.powerUpType);
    setExtraPowerUpCountInDescription(info_.bonusCount);
    // With a base count of 50 and a bonus of 10, the old count reads 50 and the new one 60.
    setSpecialOfferOldPowerUpCount(info_.baseCount);
    setSpecialOfferNewPowerUpCount(info_.baseCount + info_.bonusCount);
    setSpecialOfferDiscountValue(info_.discountPercent);
    logShowUpEvent();
}

void SalesPromotionDialogPackageOne::onHidden()
{
    stopCountingDown();
}
