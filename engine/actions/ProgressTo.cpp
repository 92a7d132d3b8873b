/*
 * Finds the target's ProgressTarget interface at start and blends its percentage from the value
 * read then to the end value.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/actions/ProgressTarget.h"
#include "engine/nodes/Node.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage)
{
    return createAutoreleased<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage)
{
    end_ = percentage;
    return initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const
{
    return create(static_cast<float>(duration_), end_);
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // A cross-cast from Node; null for other nodes, in which case start_ is left alone and
    // update() does nothing.
    progress_ = dynamic_cast<ProgressTarget*>(target);
    if (progress_)
        start_ = progress_->getPercentage();
}

void ProgressTo::update(float t)
{
    if (progress_)
        progress_->setPercentage(lerp(start_, end_, t));
}

} // namespace engine
