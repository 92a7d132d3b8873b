#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/math/Vec2.h"

namespace engine {

// Base of every action that takes time. Subclasses implement update(t) (and startWithTarget
// to read start values); step() turns elapsed time into progress. The first step counts its
// full dt, and the last update is exactly update(1), so end values are exact.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float duration);
    // Exact at both ends: lerp(a, b, 1) == b.
    static float lerp(float from, float to, float t) { return from * (1.0f - t) + to * t; }
    static Vec2 lerp(const Vec2& from, const Vec2& to, float t)
    {
        return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
    }

    double elapsed_ = 0.0;
};

} // namespace engine
