#pragma once

// Told when the daily gift's count or the time to the next gift changes; reads the new values
// from DailyFreeGiftManager.
class DailyFreeGiftObserver {
public:
    virtual void onRemainedDailyGiftUpdated() = 0;
    virtual void onNextFreeGiftRemainedSecondsUpdated() = 0;

protected:
    ~DailyFreeGiftObserver() = default;
};
