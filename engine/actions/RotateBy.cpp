/*
 * Reuses the base turn and only works out the end angle anew at each start.
 */
#include "engine/actions/RotateBy.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees)
{
    return createAutoreleased<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees)
{
    delta_ = deltaDegrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const
{
    return create(static_cast<float>(duration_), delta_);
}

void RotateBy::startWithTarget(Node* target)
{
    RotateTo::startWithTarget(target);
    // Needs start_ from the base call: 90 with a delta of 45 ends at 135.
    end_ = start_ + delta_;
}

} // namespace engine
