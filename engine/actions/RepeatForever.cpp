#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action)
{
    if (!action)
        return false;
    action->retain();
    inner_ = action;
    return true;
}

RepeatForever::~RepeatForever()
{
    if (inner_)
        inner_->release();
}

RepeatForever* RepeatForever::clone() const
{
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    inner_->step(dt);
    // A round of no duration runs once per step rather than forever within one; a callback
    // inside may have stopped this action (target_ cleared).
    while (target_ && inner_->isDone()) {
        double leftover = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(originalTarget_);
        if (inner_->getDuration() <= 0.0)
            break;
        inner_->step(static_cast<float>(leftover));
    }
}

} // namespace engine
