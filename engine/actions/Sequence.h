#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Runs its parts one after another. Time left over when a part ends goes to the next part in
// the same step, and instant parts reached in a step run in that step, in order. Progress
// only moves forward: once a part has ended it is not run again.
class Sequence : public ActionInterval {
public:
    // Null when any part is null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    void startCurrent();

    std::vector<FiniteTimeAction*> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
