#pragma once

#include "src/playfield/Vector.h"

#include "engine/math/Vec2.h"

// One arc of a cell's circle about the plate centre on which its ball would overlap a wall or
// the shooter. Angles are room-frame polar angles in [0, 2*pi].
struct CellDangerRange {
    float startAngle = 0.0f;
    Vector startNormal;
    engine::Vec2 startPoint;
    float endAngle = 0.0f;
    Vector endNormal;
    engine::Vec2 endPoint;
};
