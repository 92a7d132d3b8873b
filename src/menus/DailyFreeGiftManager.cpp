/*
 * Keeps a single free gift that comes back 86400 seconds after the last one was taken. tick()
 * derives the wait from the saved time of the last gift and the current clock, so time spent with
 * the game closed counts as well. Taking the gift sets the count to 0 and restarts the wait; when
 * the wait runs out, tick() raises the count to 1 and then idles. Changes to the count and the
 * seconds are told to the observers, and the count and last gift time are stored in
 * UserDataManager.
 */
#include "src/menus/DailyFreeGiftManager.h"

#include "engine/base/SingletonSlot.h"
#include "src/foundation/UserDataManager.h"
#include "src/menus/DailyFreeGiftObserver.h"
#include "src/menus/SystemNotificationManager.h"

#include <vector>

namespace {
constexpr int kGiftPeriod = 86400;
} // namespace

DailyFreeGiftManager* DailyFreeGiftManager::sharedInstance()
{
    static engine::SingletonSlot<DailyFreeGiftManager> instance;
    return instance.get([] {
        auto* manager = new DailyFreeGiftManager();
        // The stored count and time are loaded before a caller gets the manager.
        manager->updateRemainedGiftsAndRecoveryTime();
        return manager;
    });
}

DailyFreeGiftManager::DailyFreeGiftManager() = default;

void DailyFreeGiftManager::updateRemainedGiftsAndRecoveryTime()
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    remainedGiftCount_ = settings->getRemainedDailyGiftCount();
    // The unsigned cast turns a negative count into a huge one, so a stored -1 and a stored 5 both
    // become 1, while 0 and 1 stay.
    if (static_cast<unsigned>(remainedGiftCount_) > 1) {
        remainedGiftCount_ = 1;
        settings->saveRemainedDailyGiftCount(remainedGiftCount_);
        notifyRemainedGiftCount();
    }
    if (remainedGiftCount_ >= 1)
        return;
    // Without a stored time the wait starts now and lasts the full period.
    if (!settings->getLastDailyFreeGiftRelativeSeconds(lastFreeGiftSeconds_))
        lastFreeGiftSeconds_ = settings->getCurrentSecondsSinceReferenceTime();
}

void DailyFreeGiftManager::tick(float dt)
{
    (void)dt;
    if (remainedGiftCount_ > 0)
        return;
    UserDataManager* settings = UserDataManager::sharedInstance();
    const double now = settings->getCurrentSecondsSinceReferenceTime();
    const int remained = calculateNextFreeGiftRemainedSeconds(now);
    // Ticks come more often than the whole second changes, so observers hear only about a new
    // value.
    if (remained != remainedSeconds_) {
        remainedSeconds_ = remained;
        onRemainedSecondsUpdated();
    }
    // The wall clock went back before the last gift: the wait starts again from now.
    if (remainedSeconds_ > kGiftPeriod) {
        remainedSeconds_ = kGiftPeriod;
        lastFreeGiftSeconds_ = now;
        settings->saveLastDailyFreeGiftRelativeSeconds(lastFreeGiftSeconds_);
        onRemainedSecondsUpdated();
    }
    if (remainedSeconds_ > 0)
        return;
    // Runs once from a count of 0, since the count then reaches 1. A wait of -100, from a gift due
    // 100 seconds ago, becomes 86300.
    do {
        remainedSeconds_ += kGiftPeriod;
        remainedGiftCount_ += 1;
    } while (remainedSeconds_ < 1 && remainedGiftCount_ < 1);
    // Dates the last gift to the moment it fell due, not to this tick: with 86300 left it is now -
    // 100.
    updateLastFreeGiftSecondsFromRemainedSeconds(remainedSeconds_, now);
    onRemainedSecondsUpdated();
    onRemainedGiftCountUpdated();
}

void DailyFreeGiftManager::onHaveGetDailyFreeGift()
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    remainedGiftCount_ = 0;
    lastFreeGiftSeconds_ = settings->getCurrentSecondsSinceReferenceTime();
    // The gift spent and the wait for the next one: a kill keeps both or neither.
    settings->saveChangesTogether([this, settings] {
        settings->saveLastDailyFreeGiftRelativeSeconds(lastFreeGiftSeconds_);
        // Worked out after the new gift time is set, so observers are told of the new wait, about
        // a full period.
        remainedSeconds_ = calculateNextFreeGiftRemainedSeconds(settings->getCurrentSecondsSinceReferenceTime());
        onRemainedSecondsUpdated();
        onRemainedGiftCountUpdated();
    });
    SystemNotificationManager::sharedInstance()->tryToScheduleNewDailyGiftReadyNotification(kGiftPeriod);
}

int DailyFreeGiftManager::calculateNextFreeGiftRemainedSeconds(double now) const
{
    // Last gift at 1000 and now 1600 leaves 1000 + 86400 - 1600 = 85800. The cast drops the
    // fraction, so less than one second left already counts as 0.
    return static_cast<int>(lastFreeGiftSeconds_ + kGiftPeriod - now);
}

void DailyFreeGiftManager::onRemainedGiftCountUpdated()
{
    // Only the two valid counts are stored and announced.
    if (remainedGiftCount_ != 0 && remainedGiftCount_ != 1)
        return;
    UserDataManager::sharedInstance()->saveRemainedDailyGiftCount(remainedGiftCount_);
    notifyRemainedGiftCount();
}

void DailyFreeGiftManager::updateLastFreeGiftSecondsFromRemainedSeconds(int remained, double now)
{
    // The reverse of calculateNextFreeGiftRemainedSeconds(): it finds the gift time that leaves
    // `remained` seconds at `now`.
    lastFreeGiftSeconds_ = now - (kGiftPeriod - remained);
    UserDataManager::sharedInstance()->saveLastDailyFreeGiftRelativeSeconds(lastFreeGiftSeconds_);
}

void DailyFreeGiftManager::addObserver(DailyFreeGiftObserver* observer)
{
    observers_.insert(observer);
}

void DailyFreeGiftManager::removeObserver(DailyFreeGiftObserver* observer)
{
    observers_.erase(observer);
}

void DailyFreeGiftManager::notifyRemainedGiftCount()
{
    notifyObservers(&DailyFreeGiftObserver::onRemainedDailyGiftUpdated);
}

void DailyFreeGiftManager::onRemainedSecondsUpdated()
{
    notifyObservers(&DailyFreeGiftObserver::onNextFreeGiftRemainedSecondsUpdated);
}

void DailyFreeGiftManager::notifyObservers(void (DailyFreeGiftObserver::*notice)())
{
    // A copy: an observer may remove itself while it is told.
    const std::vector<DailyFreeGiftObserver*> observers(observers_.begin(), observers_.end());
    // The lookup in the live set skips an observer that an earlier one removed during this round;
    // one added meanwhile waits for the next notice.
    for (DailyFreeGiftObserver* observer : observers)
        if (observers_.count(observer) != 0)
            (observer->*notice)();
}
