/*
 * Marks itself done before running update(1), so code called from there already sees isDone()
 * true; starting again clears the mark.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt)
{
    (void)dt;
    done_ = true;
    update(1.0f);
}

} // namespace engine
