#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action over and over until stopped; the time left over when a round ends starts
// the next round in the same step.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override { inner_->update(t); }
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;
};

} // namespace engine
