#pragma once

#include "src/monetisation/PromotionPackageInfoForPurchasedUser.h"
#include "src/monetisation/SalesPromotionDialog.h"

#include <string>

// What packages one and two share: an offer of one power-up made from a recorded pack, shown
// over play with a 15-second countdown, and the extra icon and count of its description.
class SalesPromotionDialogSinglePowerUp : public SalesPromotionDialog {
public:
    void setExtraPowerUpIconInDescription(PowerUpType type);
    void setExtraPowerUpCountInDescription(int count);

    StoreItemType getPurchaseIAPType() const { return info_.offeredItem; }
    PowerUpType getPurchasePowerUpType() const { return info_.powerUpType; }
    engine::Vec2 getPowerUpIconWorldPosition() const { return singlePowerUpIconWorldPosition_; }
    float getPowerUpIconScale() const { return singlePowerUpIconScale_; }
    const PromotionPackageInfoForPurchasedUser& getPackageInfo() const { return info_; }
    engine::Sprite* getExtraPowerUpIcon() const { return extraPowerUpIcon_; }
    engine::LabelBMFont* getExtraCountLabel() const { return extraCountLabel_; }

    // Base plus bonus of the offered power-up.
    void giveItemToPlayerWhenPurchaseSuccess();

protected:
    // `extraY`: the description line, as a fraction of the panel height, that holds the extras.
    SalesPromotionDialogSinglePowerUp(std::string eventPrefix, float extraY);

    // The base's show over play, the offer built from `type` and `item`, its price and the
    // countdown; the caller lays out the rest.
    void showOffer(DeferredCallHost* director, PowerUpType type, StoreItemType item);
    // The lucky-offer title both packages wear.
    void addTitle();

    PromotionPackageInfoForPurchasedUser info_;

private:
    std::string offerEventPrefix_;
    float extraY_;
    engine::Sprite* extraPowerUpIcon_ = nullptr;
    engine::LabelBMFont* extraCountLabel_ = nullptr;
};
