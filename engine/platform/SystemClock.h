#pragma once

#include "engine/platform/Clock.h"

namespace engine {

// The real clock: gettimeofday for the time of day, CLOCK_MONOTONIC for frame dt.
class SystemClock : public Clock {
public:
    TimeOfDay timeOfDay() const override;
    double monotonicSeconds() const override;
};

} // namespace engine
