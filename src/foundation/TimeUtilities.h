#pragma once

class TimeUtilities {
public:
    // A countdown by its largest unit: callers zero all four, update, and show the one set.
    struct RemainedTime {
        int days = 0;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;

        void update(int secs);
    };
};
