#pragma once

#include "engine/platform/Clock.h"

#include <mutex>

namespace engine {

// A clock that moves only when told to: the fixed and stepped clock of tests and replays.
class ManualClock : public Clock {
public:
    explicit ManualClock(long long seconds = 0, long microseconds = 0);

    TimeOfDay timeOfDay() const override;
    double monotonicSeconds() const override;

    // Sets the time of day; the monotonic clock is not moved.
    void setTime(long long seconds, long microseconds = 0);
    // Moves both clocks on; a negative step is ignored.
    void advance(double seconds);

private:
    mutable std::mutex mutex_;
    long long microsecondsSinceEpoch_;
    long long monotonicMicroseconds_ = 0;
};

} // namespace engine
