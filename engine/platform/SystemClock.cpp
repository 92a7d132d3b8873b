/*
 * Reads the wall clock, which can jump when the system time is set, and the monotonic clock, whose
 * starting point is arbitrary, so only differences between its readings mean something.
 */
#include "engine/platform/SystemClock.h"

#include <sys/time.h>

namespace engine {

Clock::TimeOfDay SystemClock::timeOfDay() const
{
    struct timeval now {};
    gettimeofday(&now, nullptr);
    TimeOfDay result;
    result.seconds = now.tv_sec;
    result.microseconds = static_cast<long>(now.tv_usec);
    return result;
}

double SystemClock::monotonicSeconds() const
{
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 2 s and 500000000 ns give 2.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace engine
