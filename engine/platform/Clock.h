#pragma once

#include <ctime>

namespace engine {

// The one source of time: time of day, calendar time and the frame-dt clock. The game and
// the engine read it through `Clock::current()`, so tests can pin it with a ManualClock.
class Clock {
public:
    struct TimeOfDay {
        long long seconds = 0; // since the Unix epoch
        long microseconds = 0; // 0 .. 999999
    };

    virtual ~Clock() = default;

    virtual TimeOfDay timeOfDay() const = 0;
    // Seconds on a clock that never goes back; the host measures frame dt with it.
    virtual double monotonicSeconds() const = 0;

    // Calendar time, as time() gives it.
    std::time_t now() const { return static_cast<std::time_t>(timeOfDay().seconds); }

    static Clock& current();
    // Null restores the system clock. The clock must outlive its use.
    static void setCurrent(Clock* clock);

    // Conversions in the process's time zone (TZ); tests pin TZ.
    static std::tm localTime(std::time_t time);
    static std::time_t makeLocalTime(std::tm time);
};

} // namespace engine
