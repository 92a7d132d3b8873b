#pragma once

#include "engine/math/Color.h"

namespace engine {

// Skips GL calls that would set what is already set. Every call is a no-op without a GL
// context. After a context loss (or raw GL by the game) `invalidate()` forgets what it knew.
class GLStateCache {
public:
    enum VertexAttribFlags : unsigned {
        kVertexAttribFlagNone = 0,
        kVertexAttribFlagPosition = 1u << 0,
        kVertexAttribFlagColor = 1u << 1,
        kVertexAttribFlagTexCoords = 1u << 2,
        kVertexAttribFlagPosColorTex = kVertexAttribFlagPosition | kVertexAttribFlagColor | kVertexAttribFlagTexCoords,
    };

    static void useProgram(unsigned program);
    static void blendFunc(unsigned src, unsigned dst);
    static void blendFunc(const BlendFunc& blend) { blendFunc(blend.src, blend.dst); }
    static void bindTexture2D(unsigned texture);
    // Forgets a texture that is being deleted, so a new one with the same name gets bound.
    static void deleteTexture(unsigned texture);
    // Enables exactly the attributes in `flags` (a_position 0, a_color 1, a_texCoord 2).
    static void enableVertexAttribs(unsigned flags);
    static void invalidate();
};

} // namespace engine
