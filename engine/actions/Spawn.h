#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Runs its parts at once. It lasts as long as its longest part; shorter parts are held at
// their end values once they finish.
class Spawn : public ActionInterval {
public:
    // Null when any part is null.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

} // namespace engine
