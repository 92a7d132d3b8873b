/*
 * Offers the pack the player last tried to buy, with or without a bonus. The constructor creates
 * both sets of description texts at the same two heights, so they overlap until showing picks one.
 * The show call fills info_ through showOffer, sets the counts from it, then switches the
 * visibility of the bonus parts to match.
 */
#include "src/monetisation/SalesPromotionDialogPackageTwo.h"

#include "src/monetisation/SalesPromotionManager.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

SalesPromotionDialogPackageTwo::SalesPromotionDialogPackageTwo()
    : SalesPromotionDialogSinglePowerUp("UG2Promotion2", 0.448f)
{
    addTitle();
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

// Visibility is set after the setters, since these may put new nodes in place.
void SalesPromotionDialogPackageTwo::showUpAfterStoreDialogIsHidden(DeferredCallHost* director)
{
    PowerUpType type = PowerUpTypeNone;
    StoreItemType item = StoreItemTypeNone;
    SalesPromotionManager::sharedInstance()->getLastTryToPurchasePackageInfo(type, item);
    showOffer(director, type, item);
    setSpecialOfferSinglePowerUpType(info_.powerUpType);
    // Without a bonus this is just the base count, so the old count and slash have nothing to
    // compare and are hidden.
    setSpecialOfferNewPowerUpCount(info_.baseCount + info_.bonusCount);
    setSpecialOfferDiscountValue(info_.discountPercent);
    const bool bonus = info_.bonusCount >= 1;
    if (bonus) {
        setExtraPowerUpIconInDescription(info_.powerUpType);
        setExtraPowerUpCountInDescription(info_.bonusCount);
        setSpecialOfferOldPowerUpCount(info_.baseCount);
    } else if (getOldCountLabel() != nullptr) {
        getOldCountLabel()->setVisible(false);
    }
    for (engine::Node* node : bonusNodes_) {
        node->setVisible(bonus);
    }
    for (engine::Node* node : nonBonusNodes_) {
        node->setVisible(!bonus);
    }
    // These two are set only for an offer with a bonus, so they can still be null here.
    for (engine::Node* extra :
         {static_cast<engine::Node*>(getExtraPowerUpIcon()), static_cast<engine::Node*>(getExtraCountLabel())}) {
        if (extra != nullptr) {
            extra->setVisible(bonus);
        }
    }
    // The constructor adds the slash whatever the offer, so it has to be hidden when there is no
    // bonus.
    if (oldCountSlash_ != nullptr) {
        oldCountSlash_->setVisible(bonus);
    }
    logShowUpEvent();
}

void SalesPromotionDialogPackageTwo::onPurchaseSuccess()
{
    // Uses the item of the offer on show, so info_ must not be reloaded between the purchase and
    // this call.
    onIceBreakablePurchaseSuccess(info_.offeredItem);
}
