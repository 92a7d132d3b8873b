#include "src/menus/DailyFreeGiftManager.h"

#include "src/foundation/UserDataManager.h"
#include "src/menus/DailyFreeGiftObserver.h"

#include <vector>

DailyFreeGiftManager* DailyFreeGiftManager::sharedInstance()
{
    static DailyFreeGiftManager* instance = [] {
        auto* manager = new DailyFreeGiftManager();
        manager->updateRemainedGiftsAndRecoveryTime();
        return manager;
    }();
    return instance;
}

DailyFreeGiftManager::DailyFreeGiftManager() = default;

void DailyFreeGiftManager::updateRemainedGiftsAndRecoveryTime()
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    remainedGiftCount_ = settings->getRemainedDailyGiftCount();
    if (static_cast<unsigned>(remainedGiftCount_) > 1) {
        remainedGiftCount_ = 1;
        settings->saveRemainedDailyGiftCount(remainedGiftCount_);
        notifyRemainedGiftCount();
    }
    if (remainedGiftCount_ >= 1)
        return;
    if (!settings->getLastDailyFreeGiftRelativeSeconds(lastFreeGiftSeconds_))
        lastFreeGiftSeconds_ = settings->getCurrentSecondsSinceReferenceTime();
}

void DailyFreeGiftManager::addObserver(DailyFreeGiftObserver* observer) { observers_.insert(observer); }

void DailyFreeGiftManager::removeObserver(DailyFreeGiftObserver* observer) { observers_.erase(observer); }

void DailyFreeGiftManager::notifyRemainedGiftCount()
{
    // A copy: an observer may remove itself while it is told.
    const std::vector<DailyFreeGiftObserver*> observers(observers_.begin(), observers_.end());
    for (DailyFreeGiftObserver* observer : observers)
        if (observers_.count(observer) != 0)
            observer->onRemainedDailyGiftUpdated();
}
