/*
 * Gives the game its local time origin, the seconds elapsed since then, and a countdown's largest
 * unit.
 */
#include "src/foundation/TimeUtilities.h"

#include "engine/platform/Clock.h"

std::time_t TimeUtilities::getReferenceTime()
{
    std::tm reference{};
    reference.tm_year = 2017 - 1900;
    reference.tm_mon = 0;
    reference.tm_mday = 1;
    reference.tm_isdst = 0;
    return engine::Clock::makeLocalTime(reference);
}

double TimeUtilities::getSecondsSinceReferenceTime(std::time_t referenceTime)
{
    return std::difftime(engine::Clock::current().now(), referenceTime);
}

// Sets one field, rounded down, and leaves the others alone: 90000 seconds give days = 1, 3599
// give minutes = 59.
void TimeUtilities::RemainedTime::update(int secs)
{
    if (secs >= 86400) {
        days = secs / 86400;
    } else if (secs >= 3600) {
        hours = secs / 3600;
    } else if (secs >= 60) {
        minutes = secs / 60;
    } else {
        seconds = secs;
    }
}
