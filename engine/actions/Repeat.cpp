/*
 * Plays the inner action round by round by turning overall progress into elapsed time. The inner
 * action is retained by init and released by the destructor. Each update first ends the rounds
 * that are due, then moves the running one to its share.
 */
#include "engine/actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action)
        return false;
    action->retain();
    inner_ = action;
    times_ = times;
    setDuration(action->getDuration() * times);
    return true;
}

Repeat::~Repeat()
{
    if (inner_)
        inner_->release();
}

Repeat* Repeat::clone() const
{
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop()
{
    if (innerStarted_)
        inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    bool finishing = t >= 1.0f;
    double round = inner_->getDuration();
    double time = static_cast<double>(t) * duration_;
    // With a 2 second inner action and 3 times, t 0.5 is time 3: round one ends, and the second
    // then gets (3 - 2) / 2 = 0.5. At t 1 the remaining rounds are all due, whatever rounding left
    // in time.
    while (completed_ < times_ && (finishing || time >= round * (completed_ + 1) - kTimeTolerance)) {
        if (!innerStarted_)
            inner_->startWithTarget(target_);
        inner_->update(1.0f);
        // A callback inside may have stopped the repeat.
        if (!target_)
            return;
        inner_->stop();
        innerStarted_ = false;
        ++completed_;
    }
    if (completed_ < times_ && round > 0.0) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        inner_->update(static_cast<float>((time - round * completed_) / round));
    }
}

} // namespace engine
