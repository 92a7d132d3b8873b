#pragma once

#include "src/monetisation/PromotionPackageInfoForPurchaseFailedUser.h"
#include "src/monetisation/SalesPromotionDialog.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

// The offer made from the pack the player last tried to buy, with a free bonus when the
// offer has one, for 15 seconds.
class SalesPromotionDialogPackageTwo : public SalesPromotionDialog {
public:
    SalesPromotionDialogPackageTwo();

    void addPackageDescriptionForNonBonus();
    void addPackageDescriptionForBonusPowerUp();
    void showUpAfterStoreDialogIsHidden(VortelGameDirector* director);
    void setExtraPowerUpIconInDescription(PowerUpType type);
    void setExtraPowerUpCountInDescription(int count);

    std::string getPackageEventID() const;
    StoreItemType getPurchaseIAPType() const { return info_.offeredItem; }
    PowerUpType getPurchasePowerUpType() const { return info_.powerUpType; }
    engine::Vec2 getPowerUpIconWorldPosition() const { return singlePowerUpIconWorldPosition_; }
    float getPowerUpIconScale() const { return singlePowerUpIconScale_; }
    const PromotionPackageInfoForPurchaseFailedUser& getPackageInfo() const { return info_; }
    const std::vector<engine::Node*>& getBonusDescriptionNodes() const { return bonusNodes_; }
    const std::vector<engine::Node*>& getNonBonusDescriptionNodes() const { return nonBonusNodes_; }

    void giveItemToPlayerWhenPurchaseSuccess();
    void logClickPurchaseButtonEvent();
    void logPurchaseSuccessEvent();

    void onPurchaseSuccess() override;

private:
    // Puts `replacement` where `old` stood in the bonus list, or at its end.
    void replaceBonusNode(engine::Node* old, engine::Node* replacement);

    engine::Sprite* extraPowerUpIcon_ = nullptr;
    engine::LabelBMFont* extraCountLabel_ = nullptr;
    PromotionPackageInfoForPurchaseFailedUser info_;
    std::vector<engine::Node*> bonusNodes_;
    std::vector<engine::Node*> nonBonusNodes_;
};
