#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action of no duration: its effect is update(1), run once in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

} // namespace engine
