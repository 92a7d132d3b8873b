#pragma once

#include <ctime>

class TimeUtilities {
public:
    // Local 2017-01-01 00:00 without daylight saving: the origin of every relative time the
    // game stores.
    static std::time_t getReferenceTime();
    // Seconds from that origin to now.
    static double getSecondsSinceReferenceTime(std::time_t referenceTime);

    // A countdown by its largest unit: callers zero all four, update, and show the one set.
    struct RemainedTime {
        int days = 0;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;

        void update(int secs);
    };
};
