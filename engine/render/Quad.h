#pragma once

#include "engine/math/Color.h"

namespace engine {

// One vertex as the renderer uploads it: position in world points, premultiplied colour, and a
// texture coordinate (v = 0 is the top row of the image).
struct QuadVertex {
    float x = 0.0f, y = 0.0f;
    Color4B color;
    float u = 0.0f, v = 0.0f;
};

// Drawn as the triangles (bl, br, tl) and (tl, br, tr).
struct Quad {
    QuadVertex bl, br, tl, tr;
};

} // namespace engine
