/*
 * Serves the process-wide clock, an installed override or else a system clock built on first use,
 * and converts between calendar and local time.
 */
#include "engine/platform/Clock.h"

#include "engine/platform/SystemClock.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<Clock*> g_override{nullptr};

} // namespace

Clock& Clock::current()
{
    // Pairs with the release store in setCurrent: a thread that sees a new pointer also sees that
    // clock fully constructed.
    Clock* clock = g_override.load(std::memory_order_acquire);
    if (clock != nullptr) {
        return *clock;
    }
    static SystemClock systemClock;
    return systemClock;
}

void Clock::setCurrent(Clock* clock)
{
    g_override.store(clock, std::memory_order_release);
}

std::tm Clock::localTime(std::time_t time)
{
    std::tm result{};
    localtime_r(&time, &result);
    return result;
}

std::time_t Clock::makeLocalTime(std::tm time)
{
    return std::mktime(&time);
}

} // namespace engine
