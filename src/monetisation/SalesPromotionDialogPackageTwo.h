#pragma once

#include "src/monetisation/SalesPromotionDialogSinglePowerUp.h"

#include <vector>

namespace engine {
class Node;
}

// The offer made from the pack the player last tried to buy, with a free bonus when the
// offer has one, for 15 seconds.
class SalesPromotionDialogPackageTwo : public SalesPromotionDialogSinglePowerUp {
public:
    SalesPromotionDialogPackageTwo();

    void addPackageDescriptionForNonBonus();
    void addPackageDescriptionForBonusPowerUp();
    void showUpAfterStoreDialogIsHidden(DeferredCallHost* director);

    // The two lines of each description; the extra icon and count go with the bonus one.
    const std::vector<engine::Node*>& getBonusDescriptionNodes() const { return bonusNodes_; }
    const std::vector<engine::Node*>& getNonBonusDescriptionNodes() const { return nonBonusNodes_; }

    void onPurchaseSuccess() override;

private:
    std::vector<engine::Node*> bonusNodes_;
    std::vector<engine::Node*> nonBonusNodes_;
};
