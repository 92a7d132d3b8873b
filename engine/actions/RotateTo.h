#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target from its rotation at start to a fixed angle (clockwise degrees), the
// whole way as given: 0 to 350 turns 350 degrees, not 10 back.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0.0f;
    float end_ = 0.0f;
};

} // namespace engine
