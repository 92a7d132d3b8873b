#pragma once

#include "src/playfield/BallCoverInfo.h"
#include "src/playfield/BallType.h"

#include "engine/math/Vec2.h"

// A ball to drop: what it is, where it starts in room units and its size relative to a normal ball.
struct DropBallInfo {
    BallType type = BallType::Red;
    engine::Vec2 position;
    BallCoverInfo covers;
    float relativeScale = 1.0f;
};
