/*
 * Feeds eased progress to a retained inner action, whose own step() is not used here.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::init(ActionInterval* action, EaseCurve curve, float parameter)
{
    if (!action)
        return false;
    action->retain();
    inner_ = action;
    curve_ = curve;
    parameter_ = parameter;
    setDuration(action->getDuration());
    return true;
}

ActionEase::~ActionEase()
{
    if (inner_)
        inner_->release();
}

void ActionEase::startWithTarget(Node* target)
{
    // Starts the wrapper before the inner action; stop() goes in reverse.
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // Back and elastic curves can hand the inner action progress outside 0..1.
    inner_->update(easeValue(curve_, t, parameter_));
}

} // namespace engine
