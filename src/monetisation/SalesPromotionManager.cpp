/*
 * Decides when a promotion may be shown and works out what it contains. The yes-or-no questions
 * combine the promotion switch with unlocks, purchases, days and level progress, while the
 * builders pick a store item and let fillFromTier turn it into counts, discount and price through
 * the tier table. The last bought and last tried packs live only in this object and are gone after
 * a restart. The starter pack ignores the switch and runs on a repeating cycle counted from one
 * stored start second.
 */
#include "src/monetisation/SalesPromotionManager.h"

#include "engine/base/SingletonSlot.h"
#include "engine/platform/Random.h"
#include "src/router/GameManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/CommonPromotionPackageInfo.h"

#include <iterator>

namespace {

// Days of cool-down after a payer's package-four offer, by the number of such offers shown.
constexpr int kPayerCoolDownDays[] = {0, 8, 13, 14, 15, 13, 24, 27, 19, 36, 25, 37, 43, 48, 50, 31, 40};

// The whole-dollar price points of the tiers, smallest first.
constexpr float kPricePoints[] = {0.99f, 1.99f, 2.99f, 4.99f, 9.99f, 34.99f};

// bonusOptionCount tells how many of the three slots are filled. It must be 1 to 3, because the
// random pick takes a remainder by it. priceInteger is the price without its cents, so 4 stands
// for 4.99.
struct PackageOptionInfo {
    int baseCount;
    int priceInteger;
    int bonusOptionCount;
    SalesPromotionManager::BonusPowerUpInfo bonusOptions[3];
};

// By tier: the tiny and little packs, then packs 1 to 4 of either power-up.
constexpr PackageOptionInfo kPackageOptions[] = {
    {5, 0, 1, {{5, 84}}},  {5, 1, 1, {{5, 66}}},  {5, 2, 1, {{2, 28}}},
    {10, 4, 1, {{2, 30}}}, {25, 9, 1, {{5, 44}}}, {100, 34, 1, {{10, 46}}},
};
// One past the last index of kPackageOptions, so it has to be ruled out before the table is read.
constexpr int kNoTier = 6;
constexpr int kOfferCountdownSeconds = 15;

// Indexed by tier. The first two entries are the same in both arrays, so for those packs the item
// alone does not tell the power-up and its type has to be carried beside it.
constexpr StoreItemType kLaserAimPacksByTier[] = {StoreItemTypeTinyPowerUpPack, StoreItemTypeLittlePowerUpPack,
                                                  StoreItemTypeLaserAimPack1,   StoreItemTypeLaserAimPack2,
                                                  StoreItemTypeLaserAimPack3,   StoreItemTypeLaserAimPack4};
constexpr StoreItemType kVortelWindPacksByTier[] = {StoreItemTypeTinyPowerUpPack, StoreItemTypeLittlePowerUpPack,
                                                    StoreItemTypeVortelWindPack1, StoreItemTypeVortelWindPack2,
                                                    StoreItemTypeVortelWindPack3, StoreItemTypeVortelWindPack4};

bool coinToss()
{
    return (engine::Random::systemRandom() & 1u) != 0;
}

} // namespace

SalesPromotionManager* SalesPromotionManager::sharedInstance()
{
    static engine::SingletonSlot<SalesPromotionManager> instance;
    return instance.get([] { return new SalesPromotionManager(); });
}

SalesPromotionManager::SalesPromotionManager()
    : lastPurchasedPowerUp_(PowerUpTypeNone), lastPurchasedItem_(StoreItemTypeNone), lastTriedPowerUp_(PowerUpTypeNone),
      lastTriedItem_(StoreItemTypeNone), enabled_(UserDataManager::sharedInstance()->isSalesPromotionEnabled())
{
}

void SalesPromotionManager::onRemoteConfigDownloaded()
{
    enabled_ = UserDataManager::sharedInstance()->isSalesPromotionEnabled();
}

bool SalesPromotionManager::isPowerUpUnlocked()
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    return settings->isLaserAimUnlocked() || settings->isVortelWindUnlocked();
}

bool SalesPromotionManager::isPackageRecorded(PowerUpType type, StoreItemType item)
{
    return item != StoreItemTypeNone && type != PowerUpTypeNone;
}

bool SalesPromotionManager::shouldShowPromotionPackageOneDialog() const
{
    // The toss comes last and is drawn anew on each call, so two calls in a row may disagree; ask
    // once per occasion and keep the answer.
    return isEnabled() && isPackageRecorded(lastPurchasedPowerUp_, lastPurchasedItem_) && coinToss();
}

bool SalesPromotionManager::shouldShowPromotionPackageTwoDialog() const
{
    return isEnabled() && isPackageRecorded(lastTriedPowerUp_, lastTriedItem_) && coinToss();
}

bool SalesPromotionManager::shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed() const
{
    if (!isEnabled() || !isPowerUpUnlocked() || UserDataManager::sharedInstance()->isAdsRemoved())
        return false;
    const int closings = UserDataManager::sharedInstance()->getCloseStoreWithoutPurchaseCount();
    // True at 3, 6, 9 and so on; the first test keeps out 0, which also divides by 3.
    return closings > 2 && closings % 3 == 0;
}

bool SalesPromotionManager::shouldShowPromotionPackageThreeDialogAtLaunchUp() const
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    // Removed ads serve as the mark of a payer. This question needs them present and the
    // package-four one needs them removed, so at launch at most one of the two can be true.
    return isEnabled() && !settings->isAdsRemoved() && !isInCoolDownPeriod() &&
           settings->getDaysSinceFirstStartUp() >= 3 && isPowerUpUnlocked();
}

bool SalesPromotionManager::shouldShowPromotionPackageFourDialogAtLaunchUp() const
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    return isEnabled() && isPowerUpUnlocked() && settings->isAdsRemoved() &&
           settings->getDaysSinceFirstStartUp() >= 7 && !isInCoolDownPeriod();
}

bool SalesPromotionManager::shouldShowPromotionPackageBeforeEnterLevel()
{
    if (!isEnabled() || !isPowerUpUnlocked())
        return false;
    const int level = GameManager::sharedInstance()->getCurrentLevelIndex();
    // Levels count from 0 with 11 to a world, so 22, 33 and 44 pass: (22 + 1) % 11 is 1. Level 11,
    // the start of the second world, is held back by the lower bound.
    if (level < 22 || (level + 1) % 11 != 1)
        return false;
    UserDataManager* settings = UserDataManager::sharedInstance();
    if (level < settings->getNextShowSalesPromotionLevelIndex() || level != settings->getLastUnlockedLevelIndex())
        return false;
    // Uses up this world's offer: after level 22 the stored value is 23, so 22 fails if entered
    // again while 33 can still pass. Asking is therefore not free of effects.
    settings->saveNextShowSalesPromotionLevelIndex(level + 1);
    return true;
}

bool SalesPromotionManager::isInCoolDownPeriod() const
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    const int days = settings->getDaysSincePromotionCoolDownStartTime();
    // A negative day count means no cool-down applies.
    if (days < 0)
        return false;
    // Days 0 and 1 are blocked for a player who still has ads, and day 2 is free again.
    if (!settings->isAdsRemoved())
        return days < 2;
    // After one package-four offer the table gives 8, so days 0 to 7 are blocked. With none shown
    // it gives 0 and nothing is blocked.
    return days < getCoolDownDurationOfPackage4(settings->getSalesPromotionPackage4ShowUpCount());
}

int SalesPromotionManager::getCoolDownDurationOfPackage4(int n)
{
    const int count = static_cast<int>(std::size(kPayerCoolDownDays));
    // The table has 17 entries, so a count of 20 uses the one at index 16, which is 40 days.
    return n < 0 ? 65536 : kPayerCoolDownDays[n < count ? n : count - 1];
}

int SalesPromotionManager::getBonusOptionIndex(const BonusPowerUpInfo* options, int count, int bonus)
{
    for (int i = 0; i < count; ++i)
        if (options[i].bonusCount == bonus)
            return i;
    return 0;
}

bool SalesPromotionManager::isMainStoreIAPType(StoreItemType item)
{
    // Relies on the enum keeping the VortelWind packs and then the laser aim packs in one unbroken
    // run; a value inserted among them would count as a main store pack.
    return item >= StoreItemTypeVortelWindPack1 && item <= StoreItemTypeLaserAimPack4;
}

PowerUpType SalesPromotionManager::getPowerUpTypeOfIAP(StoreItemType item)
{
    if (item >= StoreItemTypeLaserAimPack1 && item <= StoreItemTypeLaserAimPack4)
        return PowerUpTypeLaserAim;
    if (item >= StoreItemTypeVortelWindPack1 && item <= StoreItemTypeVortelWindPack4)
        return PowerUpTypeVortelWind;
    return PowerUpTypeNone;
}

int SalesPromotionManager::getPackageIndexOfNearestPrice(float price)
{
    int index = 0;
    for (int i = 0; i < static_cast<int>(std::size(kPricePoints)); ++i) {
        // The prices must stay in ascending order for this early exit. A price of 4.90 reaches
        // index 3 because 4.99 is only 0.09 above it, while 3.00 stops at index 2.
        if (kPricePoints[i] - price >= 0.1f)
            break;
        index = i;
    }
    return index;
}

void SalesPromotionManager::setLastPurchasedPackageInfo(PowerUpType type, StoreItemType item)
{
    lastPurchasedPowerUp_ = type;
    lastPurchasedItem_ = item;
}

void SalesPromotionManager::resetLastPurchasedPackageInfo()
{
    // The two none values make isPackageRecorded fail, which stops package one until another
    // purchase is recorded.
    setLastPurchasedPackageInfo(PowerUpTypeNone, StoreItemTypeNone);
}

void SalesPromotionManager::getLastPurchasedPackageInfo(PowerUpType& type, StoreItemType& item) const
{
    type = lastPurchasedPowerUp_;
    item = lastPurchasedItem_;
}

void SalesPromotionManager::setLastTryToPurchasePackageInfo(PowerUpType type, StoreItemType item)
{
    lastTriedPowerUp_ = type;
    lastTriedItem_ = item;
}

void SalesPromotionManager::resetLastTryToPurchasePackageInfo()
{
    setLastTryToPurchasePackageInfo(PowerUpTypeNone, StoreItemTypeNone);
}

void SalesPromotionManager::getLastTryToPurchasePackageInfo(PowerUpType& type, StoreItemType& item) const
{
    type = lastTriedPowerUp_;
    item = lastTriedItem_;
}

int SalesPromotionManager::getPackageOptionIndex(StoreItemType item)
{
    // Packs of the same number share a tier whichever power-up they hold, since their counts and
    // price are the same.
    switch (item) {
    case StoreItemTypeTinyPowerUpPack:
        return 0;
    case StoreItemTypeLittlePowerUpPack:
        return 1;
    case StoreItemTypeVortelWindPack1:
    case StoreItemTypeLaserAimPack1:
        return 2;
    case StoreItemTypeVortelWindPack2:
    case StoreItemTypeLaserAimPack2:
        return 3;
    case StoreItemTypeVortelWindPack3:
    case StoreItemTypeLaserAimPack3:
        return 4;
    case StoreItemTypeVortelWindPack4:
    case StoreItemTypeLaserAimPack4:
        return 5;
    default:
        return kNoTier;
    }
}

void SalesPromotionManager::fillFromTier(StoreItemType item, int& baseCount, int& bonusCount, int& discountPercent,
                                         int& priceInteger, int preferredBonus)
{
    const int tier = getPackageOptionIndex(item);
    if (tier == kNoTier) {
        // A price of 0 also belongs to the tiny pack, so a base count of 0 is the sign that the
        // item had no tier.
        baseCount = bonusCount = discountPercent = priceInteger = 0;
        return;
    }
    const PackageOptionInfo& option = kPackageOptions[tier];
    // Each tier now holds a single option, so the remainder is 0 and a preferred bonus ends at the
    // same entry; the choice matters once a tier gets a second one.
    int chosen = static_cast<int>(engine::Random::systemRandom() % static_cast<unsigned>(option.bonusOptionCount));
    if (preferredBonus >= 0)
        chosen = getBonusOptionIndex(option.bonusOptions, option.bonusOptionCount, preferredBonus);
    baseCount = option.baseCount;
    bonusCount = option.bonusOptions[chosen].bonusCount;
    discountPercent = option.bonusOptions[chosen].discountPercent;
    priceInteger = option.priceInteger;
}

void SalesPromotionManager::getPackageInfoForPurchasedUser(PromotionPackageInfoForPurchasedUser& info) const
{
    // The same pack is offered again with a bonus on top: a laser aim pack 2 gives 10 plus 2, 30
    // percent and price integer 4. The power-up type stays as the caller set it.
    info.offeredItem = info.lastItem;
    info.countdownSeconds = kOfferCountdownSeconds;
    fillFromTier(info.offeredItem, info.baseCount, info.bonusCount, info.discountPercent, info.priceInteger);
}

void SalesPromotionManager::getPackageInfoForPurchaseFailedUser(PromotionPackageInfoForPurchaseFailedUser& info) const
{
    getPackageInfoForPurchasedUser(info);
}

void SalesPromotionManager::getPackageInfoForNeverPurchasedUser(CommonPromotionPackageInfo& info) const
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    const bool vortelWind = settings->isVortelWindUnlocked();
    const StoreItemType* packs = vortelWind ? kVortelWindPacksByTier : kLaserAimPacksByTier;
    info.basePowerUpType = vortelWind ? PowerUpTypeVortelWind : PowerUpTypeLaserAim;
    // Up to 9 closings the little pack is offered, from 10 on the cheaper tiny one. As the
    // store-closing question passes at multiples of 3, closings 3, 6 and 9 bring the little pack
    // and 12 the first tiny one.
    info.offeredItem = settings->getCloseStoreWithoutPurchaseCount() <= 9 ? packs[1] : packs[0];
    info.bonusPowerUpType = PowerUpTypeLaserAim;
    fillFromTier(info.offeredItem, info.baseCount, info.bonusCount, info.discountPercent, info.priceInteger, 5);
}

void SalesPromotionManager::getPackageInfoForPurchasedUserWhenLaunchUp(CommonPromotionPackageInfo& info) const
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    const StoreItemType last = settings->getLastPurchasedIAPType();
    // A tiny or little pack bought last does not count here, because it names no power-up; it
    // leads to the default laser aim pack 1 below, just as having no such purchase does.
    if (isMainStoreIAPType(last)) {
        info.basePowerUpType = getPowerUpTypeOfIAP(last);
        info.bonusPowerUpType = info.basePowerUpType;
        info.offeredItem = last;
    } else {
        info.basePowerUpType = PowerUpTypeLaserAim;
        info.offeredItem = StoreItemTypeLaserAimPack1;
        info.bonusPowerUpType = settings->isVortelWindUnlocked() ? PowerUpTypeVortelWind : PowerUpTypeLaserAim;
    }
    fillFromTier(info.offeredItem, info.baseCount, info.bonusCount, info.discountPercent, info.priceInteger);
}

void SalesPromotionManager::getPackageInfoBeforeEnterNewWorldFirstLevel(CommonPromotionPackageInfo& info) const
{
    getPackageInfoForPurchasedUserWhenLaunchUp(info);
}

bool SalesPromotionManager::isIceBreakPackage(StoreItemType item)
{
    // These are the items of tiers 0 to 2, the three cheapest.
    return item == StoreItemTypeVortelWindPack1 || item == StoreItemTypeLaserAimPack1 ||
           item == StoreItemTypeTinyPowerUpPack || item == StoreItemTypeLittlePowerUpPack;
}

std::string SalesPromotionManager::getDefaultPrice(StoreItemType item)
{
    // The same prices stand in kPricePoints and, without cents, in kPackageOptions, so a price
    // change has to be made in all three places.
    switch (getPackageOptionIndex(item)) {
    case 0:
        return "$0.99";
    case 1:
        return "$1.99";
    case 2:
        return "$2.99";
    case 3:
        return "$4.99";
    case 4:
        return "$9.99";
    case 5:
        return "$34.99";
    default:
        return "$99.99";
    }
}

int SalesPromotionManager::starterPackActivationSecond()
{
    // Zero doubles as the not-yet-read mark, so a stored start of exactly 0 is read from the
    // settings on every call.
    if (starterPackActivationSecond_ != 0)
        return starterPackActivationSecond_;
    UserDataManager* settings = UserDataManager::sharedInstance();
    int activation = settings->getStarterPackActivateRelativeSeconds();
    if (activation < 0) {
        // Returning without caching lets a later call notice the unlock and record the start then.
        if (!settings->isLaserAimUnlocked())
            return -1;
        settings->recordStarterPackActivateRelativeSeconds();
        activation = settings->getStarterPackActivateRelativeSeconds();
    }
    starterPackActivationSecond_ = activation;
    return activation;
}

int SalesPromotionManager::getStarterPackRemainedSecondsForCurrentOffer()
{
    const int activation = starterPackActivationSecond();
    if (activation < 0)
        return -1;
    // Widened before the subtraction so that the difference cannot overflow an int.
    const long long elapsed =
        static_cast<long long>(UserDataManager::sharedInstance()->getCurrentSecondsSinceReferenceTime()) - activation;
    // An elapsed time of 302500 is 100 seconds into the second cycle and leaves 259100; 280000
    // falls in the closed part and gives -20800. With the clock set back by 100 seconds before the
    // start, the remainder is negative and the result is 259300. Since -1 can also occur in the
    // closed part, test for a value above 0.
    return static_cast<int>(kStarterPackOfferSeconds - elapsed % kStarterPackCycleSeconds);
}

int SalesPromotionManager::getStarterPackRemainedSecondsToShow()
{
    const int remained = getStarterPackRemainedSecondsForCurrentOffer();
    return remained > kStarterPackOfferSeconds ? kStarterPackOfferSeconds : remained;
}

bool SalesPromotionManager::shouldShowStarterPackage()
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    // The purchase and unlock tests come first, so the call that may record a cycle start is not
    // reached for a player who already owns the pack or has laser aim locked.
    return !settings->hasPurchasedStarterPackage() && settings->isLaserAimUnlocked() &&
           getStarterPackRemainedSecondsForCurrentOffer() > 0;
}

void SalesPromotionManager::getPackageInfoForStarterPack(CommonPromotionPackageInfo& info)
{
    info.basePowerUpType = PowerUpTypeLaserAim;
    info.offeredItem = kLaserAimPacksByTier[2];
    const long long now = UserDataManager::sharedInstance()->getCurrentSecondsSinceReferenceTime();
    // Cycle 0 covers the first 302400 seconds and offers laser aim; cycle 1 can offer VortelWind,
    // cycle 2 laser aim again.
    const long long cycle = (now - starterPackActivationSecond()) / kStarterPackCycleSeconds;
    if (UserDataManager::sharedInstance()->isVortelWindUnlocked() && cycle % 2 == 1) {
        info.basePowerUpType = PowerUpTypeVortelWind;
        info.offeredItem = kVortelWindPacksByTier[2];
    }
    // These repeat the pack 1 row of kPackageOptions and must change along with it. The bonus
    // power-up type and the price integer are left as the caller passed them.
    info.baseCount = 5;
    info.bonusCount = 2;
    info.discountPercent = 28;
}
