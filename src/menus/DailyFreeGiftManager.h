#pragma once

#include <set>

class DailyFreeGiftObserver;

// The daily free gift: at most one gift available, a new one 86400 s after the last was taken.
class DailyFreeGiftManager {
public:
    // Created on first use; creation loads the stored state.
    static DailyFreeGiftManager* sharedInstance();

    // Loads the gift count (anything but 0 or 1 becomes a ready gift, saved) and, without a
    // gift, the time the last one was taken.
    void updateRemainedGiftsAndRecoveryTime();
    // Counts down by the wall clock (dt is not used); a due gift is granted once, however long
    // the clock was away. Does nothing while a gift is ready.
    void tick(float dt);
    // The gift was taken: a fresh 86400-second wait, saved, and the reminder scheduled.
    void onHaveGetDailyFreeGift();
    void addObserver(DailyFreeGiftObserver* observer);
    void removeObserver(DailyFreeGiftObserver* observer);

    // Seconds until the next gift; 0 until the first tick counts them.
    int getRemainedSeconds() const { return remainedSeconds_; }
    // Gifts ready: 0 or 1.
    int getRemainedGiftCount() const { return remainedGiftCount_; }

private:
    DailyFreeGiftManager();
    // Last gift time + 86400 - now, truncated.
    int calculateNextFreeGiftRemainedSeconds(double now) const;
    // Saves a count of 0 or 1 and tells the observers; any other count is left unsaved.
    void onRemainedGiftCountUpdated();
    // The period's start that leaves `remained` seconds to wait, saved.
    void updateLastFreeGiftSecondsFromRemainedSeconds(int remained, double now);
    void notifyRemainedGiftCount();
    void onRemainedSecondsUpdated();
    void notifyObservers(void (DailyFreeGiftObserver::*notice)());

    double lastFreeGiftSeconds_ = 0;
    int remainedSeconds_ = 0;
    int remainedGiftCount_ = 0;
    std::set<DailyFreeGiftObserver*> observers_;
};
