#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTarget;

// Animates a ProgressTarget node from its percentage at start to a fixed percentage. On a
// node that is not a ProgressTarget it only takes its time.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage);

    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressTarget* progress_ = nullptr;
    float start_ = 0.0f;
    float end_ = 0.0f;
};

} // namespace engine
