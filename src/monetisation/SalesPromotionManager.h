#pragma once

#include "src/foundation/PowerUpType.h"
#include "src/foundation/StoreItemType.h"

#include <string>

#include "src/monetisation/PromotionPackageInfoForPurchaseFailedUser.h"

struct CommonPromotionPackageInfo;

// When the discounted power-up packages and the starter pack are offered. Every discounted
// offer needs the stored promotion switch, read when the manager is made and again on a
// remote configuration, which is off unless the settings say otherwise; the starter pack
// follows its own clock.
class SalesPromotionManager {
public:
    struct BonusPowerUpInfo {
        int bonusCount;
        int discountPercent;
    };

    static SalesPromotionManager* sharedInstance();

    // Reads the promotion switch again.
    void onRemoteConfigDownloaded();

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
    // The option with that bonus count, else the first.
    static int getBonusOptionIndex(const BonusPowerUpInfo* options, int count, int bonus);
    // The packs of the in-play store, 1 to 8.
    static bool isMainStoreIAPType(StoreItemType item);
    // 1 to 4 VortelWind, 5 to 8 laser aim, none for any other item.
    static PowerUpType getPowerUpTypeOfIAP(StoreItemType item);
    // The highest price point that lies less than 0.1 above `price`; 0 when none does.
    static int getPackageIndexOfNearestPrice(float price);
    // Days a payer waits after the n-th package-four offer: the last entry beyond the table,
    // 65536 for a negative n.
    static int getCoolDownDurationOfPackage4(int n);

private:
    SalesPromotionManager();
    bool isEnabled() const { return enabled_; }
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
    bool enabled_ = false;
    // 0 until read from the settings.
    int starterPackActivationSecond_ = 0;
};
