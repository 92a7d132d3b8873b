/*
 * Records the target's position at start and blends from it to the stored end point on each
 * update.
 */
#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    end_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const
{
    return create(static_cast<float>(duration_), end_);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at each start, so a restarted move begins where the node then is.
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    target_->setPosition(lerp(start_, end_, t));
}

} // namespace engine
