#include "src/foundation/TimeUtilities.h"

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
