/*
 * Keeps the time of day and the monotonic time as two integer microsecond counters that change
 * only in setTime and advance. A mutex lets one thread step the clock while others read it.
 */
#include "engine/platform/ManualClock.h"

#include <cmath>

namespace engine {

namespace {

constexpr long long kMicrosecondsPerSecond = 1000000;

} // namespace

ManualClock::ManualClock(long long seconds, long microseconds)
    : microsecondsSinceEpoch_(seconds * kMicrosecondsPerSecond + microseconds)
{
}

Clock::TimeOfDay ManualClock::timeOfDay() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    TimeOfDay result;
    // Floor division keeps microseconds in 0..999999 for times before the epoch too.
    long long seconds = microsecondsSinceEpoch_ / kMicrosecondsPerSecond;
    long long rest = microsecondsSinceEpoch_ % kMicrosecondsPerSecond;
    // Integer division truncates toward zero: -1 microsecond gives second 0 and rest -1, which
    // becomes second -1 and 999999 microseconds.
    if (rest < 0) {
        rest += kMicrosecondsPerSecond;
        --seconds;
    }
    result.seconds = seconds;
    result.microseconds = static_cast<long>(rest);
    return result;
}

double ManualClock::monotonicSeconds() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<double>(monotonicMicroseconds_) / kMicrosecondsPerSecond;
}

void ManualClock::setTime(long long seconds, long microseconds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    microsecondsSinceEpoch_ = seconds * kMicrosecondsPerSecond + microseconds;
}

void ManualClock::advance(double seconds)
{
    // The negated test also turns away NaN, which a plain "seconds <= 0" would let through.
    if (!(seconds > 0)) {
        return;
    }
    // Rounds to whole microseconds, so a step of 1.0/60 adds 16667 to both counters.
    long long step = std::llround(seconds * kMicrosecondsPerSecond);
    std::lock_guard<std::mutex> lock(mutex_);
    microsecondsSinceEpoch_ += step;
    monotonicMicroseconds_ += step;
}

} // namespace engine
