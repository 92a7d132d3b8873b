/*
 * Captures the target's rotation when started and blends from it to the stored end angle on each
 * update.
 */
#include "engine/actions/RotateTo.h"

#include "engine/nodes/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees)
{
    end_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const
{
    return create(static_cast<float>(duration_), end_);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read here, not in init, so the turn begins wherever earlier actions left the target.
    start_ = target->getRotation();
}

void RotateTo::update(float t)
{
    target_->setRotation(lerp(start_, end_, t));
}

} // namespace engine
