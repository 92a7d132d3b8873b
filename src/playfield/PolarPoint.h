#pragma once

#include "engine/math/Vec2.h"

// A point about the plate centre: angle in the plate's own frame, rotation the plate angle that
// turns it into the room frame (radians).
struct PolarPoint {
    static constexpr float kTwoPi = 6.2831855f;

    engine::Vec2 toCartesianPoint() const;
    // Wraps angle into [0, kTwoPi) by whole steps.
    void normalizeAngle();
    static float wrapAngle(float angle);

    float radius = 0.0f;
    float radiusSquare = 0.0f;
    float angle = 0.0f;
    float rotation = 0.0f;
};
