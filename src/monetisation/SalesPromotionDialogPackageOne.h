#pragma once

#include "src/monetisation/PromotionPackageInfoForPurchasedUser.h"
#include "src/monetisation/SalesPromotionDialog.h"

#include <string>

// The offer after a pack was bought in the in-play store: the same pack again with free extras,
// for 15 seconds.
class SalesPromotionDialogPackageOne : public SalesPromotionDialog {
public:
    SalesPromotionDialogPackageOne();

    void showUpAfterStoreDialogIsHidden(VortelGameDirector* director);
    void setExtraPowerUpIconInDescription(PowerUpType type);
    void setExtraPowerUpCountInDescription(int count);

    std::string getPackageEventID() const;
    StoreItemType getPurchaseIAPType() const { return info_.offeredItem; }
    PowerUpType getPurchasePowerUpType() const { return info_.powerUpType; }
    engine::Vec2 getPowerUpIconWorldPosition() const { return singlePowerUpIconWorldPosition_; }
    float getPowerUpIconScale() const { return singlePowerUpIconScale_; }
    const PromotionPackageInfoForPurchasedUser& getPackageInfo() const { return info_; }

    void giveItemToPlayerWhenPurchaseSuccess();
    void logClickPurchaseButtonEvent();
    void logPurchaseSuccessEvent();

    void onHidden() override;

private:
    engine::Sprite* extraPowerUpIcon_ = nullptr;
    engine::LabelBMFont* extraCountLabel_ = nullptr;
    PromotionPackageInfoForPurchasedUser info_;
};
