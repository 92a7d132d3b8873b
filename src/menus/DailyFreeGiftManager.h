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
    void addObserver(DailyFreeGiftObserver* observer);
    void removeObserver(DailyFreeGiftObserver* observer);

    double lastFreeGiftSeconds_ = 0;
    int remainedSeconds_ = 0;
    int remainedGiftCount_ = 0;

private:
    DailyFreeGiftManager();
    void notifyRemainedGiftCount();
    void notifyRemainedSeconds();
    void notifyObservers(void (DailyFreeGiftObserver::*notice)());

    std::set<DailyFreeGiftObserver*> observers_;
};
