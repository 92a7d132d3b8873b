#pragma once

#include "src/foundation/PowerUpType.h"
#include "src/foundation/StoreItemType.h"

#include <string>

#include "src/monetisation/PromotionPackageInfoForPurchaseFailedUser.h"

struct CommonPromotionPackageInfo;

// When the discounted power-up packages and the starter pack are offered. Every discounted
// offer needs the stored promotion switch, read at each question, which is off unless the
// settings say otherwise; the starter pack follows its own clock.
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

    // Not yet bought, laser aim unlocked and the current offer window open.
    bool shouldShowStarterPackage();
    // Seconds left in the current starter-pack window: 259200 down to 1 in the first 72 hours
    // of each 84-hour cycle, 0 or less in the last 12; -1 while laser aim is locked and no
    // cycle has started. The first question after the unlock starts the first cycle.
    int getStarterPackRemainedSecondsForCurrentOffer();
    // The same, never above the window's length (the clock may have been set back), for display.
    int getStarterPackRemainedSecondsToShow();
    // Laser aim, or VortelWind in every other cycle once it is unlocked; base 5, bonus 2, 28 %.
    void getPackageInfoForStarterPack(CommonPromotionPackageInfo& info);
    static constexpr int kStarterPackOfferSeconds = 259200;
    static constexpr int kStarterPackCycleSeconds = 302400;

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
    static bool isEnabled();
    // The start of the first starter cycle, read from the settings once; -1 when none started.
    int starterPackActivationSecond();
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
    // 0 until read from the settings.
    int starterPackActivationSecond_ = 0;
};
