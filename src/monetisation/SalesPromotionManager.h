#pragma once

#include "src/foundation/PowerUpType.h"
#include "src/foundation/StoreItemType.h"

// When the discounted power-up packages are offered. Every offer needs the stored promotion
// switch, which is off unless the settings say otherwise.
class SalesPromotionManager {
public:
    static SalesPromotionManager* sharedInstance();

    bool shouldShowPromotionPackageOneDialog() const;
    bool shouldShowPromotionPackageTwoDialog() const;
    bool shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed() const;
    bool shouldShowPromotionPackageThreeDialogAtLaunchUp() const;
    bool shouldShowPromotionPackageFourDialogAtLaunchUp() const;
    // The first level of the third or a later world, at the edge of what is unlocked, once per
    // world: when true the next level that may trigger it has been stored.
    bool shouldShowPromotionPackageBeforeEnterLevel();
    bool isInCoolDownPeriod() const;

    void setLastPurchasedPackageInfo(PowerUpType type, StoreItemType item);
    void resetLastPurchasedPackageInfo();
    void getLastPurchasedPackageInfo(PowerUpType& type, StoreItemType& item) const;
    void setLastTryToPurchasePackageInfo(PowerUpType type, StoreItemType item);
    void resetLastTryToPurchasePackageInfo();
    void getLastTryToPurchasePackageInfo(PowerUpType& type, StoreItemType& item) const;

private:
    SalesPromotionManager();
    static bool isPowerUpUnlocked();
    static bool isPackageRecorded(PowerUpType type, StoreItemType item);

    PowerUpType lastPurchasedPowerUp_;
    StoreItemType lastPurchasedItem_;
    PowerUpType lastTriedPowerUp_;
    StoreItemType lastTriedItem_;
    bool enabled_;
};
