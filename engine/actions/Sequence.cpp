/*
 * Maps overall progress to time and walks the parts with it. init retains the parts and records
 * when each one begins; update ends the parts whose time has passed and then moves the current
 * one. current_ and currentStarted_ tell which part is in play and whether it needs a stop. The
 * destructor releases the parts.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    // Checked before anything is retained, so a failed init holds no references.
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end())
        return false;
    double start = 0.0;
    for (FiniteTimeAction* action : actions) {
        action->retain();
        actions_.push_back(action);
        starts_.push_back(start);
        start += action->getDuration();
    }
    setDuration(start);
    return true;
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* action : actions_)
        action->release();
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* action : actions_)
        copies.push_back(action->clone());
    return create(copies);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    if (currentStarted_ && current_ < actions_.size())
        actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Starts a part only when its turn comes, so it reads the target as the earlier parts left it.
void Sequence::startCurrent()
{
    if (!currentStarted_) {
        actions_[current_]->startWithTarget(target_);
        currentStarted_ = true;
    }
}

void Sequence::update(float t)
{
    bool finishing = t >= 1.0f;
    double time = static_cast<double>(t) * duration_;
    while (current_ < actions_.size()) {
        // With parts of 1 and 3 seconds, t 0.5 is time 2: the first part ends at 1, and the second
        // gets (2 - 1) / 3, about 0.33.
        double end = starts_[current_] + actions_[current_]->getDuration();
        if (!finishing && time < end - kTimeTolerance)
            break;
        startCurrent();
        FiniteTimeAction* action = actions_[current_];
        action->update(1.0f);
        // A callback part may have stopped the whole sequence.
        if (!target_)
            return;
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
    if (current_ < actions_.size() && actions_[current_]->getDuration() > 0.0) {
        startCurrent();
        FiniteTimeAction* action = actions_[current_];
        action->update(static_cast<float>((time - starts_[current_]) / action->getDuration()));
    }
}

} // namespace engine
