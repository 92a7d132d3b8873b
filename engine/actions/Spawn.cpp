/*
 * Feeds one progress value to several parts of different lengths. init retains the parts and takes
 * the longest duration as its own; starting starts them all together. finished_ marks the parts
 * already stopped, so update skips them and stop leaves them alone. The destructor releases the
 * parts.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end())
        return false;
    double longest = 0.0;
    for (FiniteTimeAction* action : actions) {
        action->retain();
        actions_.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    setDuration(longest);
    return true;
}

Spawn::~Spawn()
{
    for (FiniteTimeAction* action : actions_)
        action->release();
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* action : actions_)
        copies.push_back(action->clone());
    return create(copies);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_)
        action->startWithTarget(target);
}

void Spawn::stop()
{
    // finished_ is empty until the first start, so stopping earlier touches no part; setting the
    // flag keeps a second stop from reaching a part again.
    for (size_t i = 0; i < finished_.size(); ++i) {
        if (!finished_[i]) {
            actions_[i]->stop();
            finished_[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    double time = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i])
            continue;
        FiniteTimeAction* action = actions_[i];
        double duration = action->getDuration();
        if (duration_ > 0.0 && duration >= duration_) {
            // The longest part follows the spawn's own progress, overshoot included.
            action->update(t);
        } else if (t >= 1.0f || time >= duration - kTimeTolerance) {
            // Parts of 1 and 4 seconds: at t 0.125 the time is 0.5 and the short part gets 0.5; at
            // t 0.25 it gets exactly 1 and is stopped, while the long part goes on.
            action->update(1.0f);
            action->stop();
            finished_[i] = true;
        } else {
            action->update(static_cast<float>(time / duration));
        }
        // A callback part may have stopped the whole spawn.
        if (!target_)
            return;
    }
}

} // namespace engine
