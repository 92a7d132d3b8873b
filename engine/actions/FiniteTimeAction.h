#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a duration in seconds; parts of sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    // An action completes once its elapsed time reaches duration - kTimeTolerance, so a run of
    // float frame steps that sums to the duration does finish on that frame.
    static constexpr double kTimeTolerance = 1e-6;

    FiniteTimeAction* clone() const override = 0;
    double getDuration() const { return duration_; }

protected:
    // Negative (and NaN) durations count as 0.
    void setDuration(double duration) { duration_ = duration > 0.0 ? duration : 0.0; }

    double duration_ = 0.0;
};

} // namespace engine
