#pragma once

#include "engine/actions/RotateTo.h"

namespace engine {

// Turns the target by an angle (clockwise degrees) from its rotation at start.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);

    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;

private:
    float delta_ = 0.0f;
};

} // namespace engine
