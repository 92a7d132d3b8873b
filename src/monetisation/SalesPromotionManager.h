#pragma once

#include "src/foundation/PowerUpType.h"
#include "src/foundation/StoreItemType.h"

#include <string>

#include "src/monetisation/PromotionPackageInfoForPurchaseFailedUser.h"

struct CommonPromotionPackageInfo;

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

    // The offer builders. The first two need the power-up type and the last bought (or tried)
    // item filled in by the caller.
    void getPackageInfoForPurchasedUser(PromotionPackageInfoForPurchasedUser& info) const;
    void getPackageInfoForPurchaseFailedUser(PromotionPackageInfoForPurchaseFailedUser& info) const;
    void getPackageInfoForNeverPurchasedUser(CommonPromotionPackageInfo& info) const;
    void getPackageInfoForPurchasedUserWhenLaunchUp(CommonPromotionPackageInfo& info) const;
    void getPackageInfoBeforeEnterNewWorldFirstLevel(CommonPromotionPackageInfo& info) const;

    static bool isIceBreakPackage(StoreItemType item);
    static std::string getDefaultPrice(StoreItemType item);
    // 0 to 5, or 6 for an item that belongs to no tier.
    static int getPackageOptionIndex(StoreItemType item);

private:
    SalesPromotionManager();
    static bool isPowerUpUnlocked();
    static bool isPackageRecorded(PowerUpType type, StoreItemType item);
    // Base count, a random bonus option and the price integer of the item's tier, or zeros when
    // the item has none; `preferredBonus` picks the option with that bonus count instead.
    static void fillFromTier(StoreItemType item, int& baseCount, int& bonusCount, int& discountPercent,
                             int& priceInteger, int preferredBonus = -1);

    PowerUpType lastPurchasedPowerUp_;
    StoreItemType lastPurchasedItem_;
    PowerUpType lastTriedPowerUp_;
    StoreItemType lastTriedItem_;
    bool enabled_;
};
