/*
 * Reads the target's opacity at start and blends from it to the stored end value on each update.
 */
#include "engine/actions/FadeTo.h"

#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, float opacity)
{
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, float opacity)
{
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const
{
    // start_ is not passed on, since each start reads it afresh.
    return create(static_cast<float>(duration_), end_);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = static_cast<float>(target->getOpacity());
}

void FadeTo::update(float t)
{
    target_->setOpacity(lerp(start_, end_, t));
}

} // namespace engine
