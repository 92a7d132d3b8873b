#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times, restarting it from the target's state each time (so a
// repeated MoveBy adds up). Several rounds may end within one step.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

} // namespace engine
