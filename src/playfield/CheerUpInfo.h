#pragma once

#include "engine/math/Vec2.h"

// What the plate reports after a shot that removes balls; level is set by whoever shows the text.
struct CheerUpInfo {
    int count = 0;
    float delay = 0.0f;
    int level = -1;
    engine::Vec2 position;
};
