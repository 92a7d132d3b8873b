/*
 * Turns an offset into an end point at each start and leaves the movement to MoveTo.
 */
#include "engine/actions/MoveBy.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const
{
    return create(static_cast<float>(duration_), delta_);
}

void MoveBy::startWithTarget(Node* target)
{
    // Must run first, since it fills start_.
    MoveTo::startWithTarget(target);
    end_ = start_ + delta_;
}

} // namespace engine
