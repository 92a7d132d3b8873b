#include "src/monetisation/SalesPromotionManager.h"

#include "engine/platform/Random.h"
#include "src/app/GameManager.h"
#include "src/foundation/UserDataManager.h"

#include <iterator>

namespace {

// Days of cool-down after a payer's package-four offer, by the number of such offers shown.
constexpr int kPayerCoolDownDays[] = {0, 8, 13, 14, 15, 13, 24, 27, 19, 36, 25, 37, 43, 48, 50, 31, 40};

bool coinToss() { return (engine::Random::systemRandom() & 1u) != 0; }

} // namespace

SalesPromotionManager* SalesPromotionManager::sharedInstance()
{
    static SalesPromotionManager* instance = new SalesPromotionManager();
    return instance;
}

SalesPromotionManager::SalesPromotionManager()
    : lastPurchasedPowerUp_(PowerUpTypeNone),
      lastPurchasedItem_(StoreItemTypeNone),
      lastTriedPowerUp_(PowerUpTypeNone),
      lastTriedItem_(StoreItemTypeNone),
      enabled_(UserDataManager::sharedInstance()->isSalesPromotionEnabled())
{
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
    return enabled_ && isPackageRecorded(lastPurchasedPowerUp_, lastPurchasedItem_) && coinToss();
}

bool SalesPromotionManager::shouldShowPromotionPackageTwoDialog() const
{
    return enabled_ && isPackageRecorded(lastTriedPowerUp_, lastTriedItem_) && coinToss();
}

bool SalesPromotionManager::shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed() const
{
    if (!enabled_ || !isPowerUpUnlocked() || UserDataManager::sharedInstance()->isAdsRemoved())
        return false;
    const int closings = UserDataManager::sharedInstance()->getCloseStoreWithoutPurchaseCount();
    return closings > 2 && closings % 3 == 0;
}

bool SalesPromotionManager::shouldShowPromotionPackageThreeDialogAtLaunchUp() const
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    return enabled_ && !settings->isAdsRemoved() && !isInCoolDownPeriod() && settings->getDaysSinceFirstStartUp() >= 3 &&
           isPowerUpUnlocked();
}

bool SalesPromotionManager::shouldShowPromotionPackageFourDialogAtLaunchUp() const
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    return enabled_ && isPowerUpUnlocked() && settings->isAdsRemoved() && settings->getDaysSinceFirstStartUp() >= 7 &&
           !isInCoolDownPeriod();
}

bool SalesPromotionManager::shouldShowPromotionPackageBeforeEnterLevel()
{
    if (!enabled_ || !isPowerUpUnlocked())
        return false;
    const int level = GameManager::sharedInstance()->currentLevelIndex_;
    if (level < 22 || (level + 1) % 11 != 1)
        return false;
    UserDataManager* settings = UserDataManager::sharedInstance();
    if (level < settings->getNextShowSalesPromotionLevelIndex() || level != settings->getLastUnlockedLevelIndex())
        return false;
    settings->saveNextShowSalesPromotionLevelIndex(level + 1);
    return true;
}

bool SalesPromotionManager::isInCoolDownPeriod() const
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    const int days = settings->getDaysSincePromotionCoolDownStartTime();
    if (days < 0)
        return false;
    if (!settings->isAdsRemoved())
        return days < 2;
    const int shown = settings->getSalesPromotionPackage4ShowUpCount();
    const int count = static_cast<int>(std::size(kPayerCoolDownDays));
    const int limit = shown < 0 ? 65536 : kPayerCoolDownDays[shown < count ? shown : count - 1];
    return days < limit;
}

void SalesPromotionManager::setLastPurchasedPackageInfo(PowerUpType type, StoreItemType item)
{
    lastPurchasedPowerUp_ = type;
    lastPurchasedItem_ = item;
}

void SalesPromotionManager::resetLastPurchasedPackageInfo() { setLastPurchasedPackageInfo(PowerUpTypeNone, StoreItemTypeNone); }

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
