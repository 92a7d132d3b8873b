#pragma once

#include "engine/math/Vec2.h"

// What the plate reports after every shot that bursts balls; whoever shows the text decides
// whether the count deserves one and sets the level.
struct CheerUpInfo {
    int count = 0;
    float delay = 0.0f;
    int level = -1;
    engine::Vec2 position;
};
