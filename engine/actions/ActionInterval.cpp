/*
 * Accumulates elapsed time and passes subclasses the clamped fraction of the duration.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration)
{
    setDuration(duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    double progress = 1.0;
    // A zero duration is already done here, so it skips the division. With duration 2 and elapsed
    // 0.5, progress is 0.25.
    if (!isDone())
        progress = std::clamp(elapsed_ / duration_, 0.0, 1.0);
    update(static_cast<float>(progress));
}

bool ActionInterval::isDone() const
{
    return elapsed_ >= duration_ - kTimeTolerance;
}

} // namespace engine
