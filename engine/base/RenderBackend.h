#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Scene;

// What the director and the core's nodes ask of a renderer. With none installed (unit tests,
// headless logic) nothing is drawn and no GL call is made.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Frame step 5: draw the running scene (a fade transition draws both of its scenes).
    virtual void drawScene(Scene* scene) = 0;
    // Restores the GL state the engine assumes (blend, no depth test, viewport, projection).
    virtual void setGLDefaultValues() = 0;

    // What the core's nodes draw with; a backend that only counts frames ignores them.
    // The world transform of the node about to draw.
    virtual void setModelView(const AffineTransform&) {}
    // The rect (0, 0, size) of the node being drawn in one colour.
    virtual void submitColorRect(const Size&, const Color4B&, const BlendFunc&) {}
    // Nested clipping to rectangles in world points.
    virtual void pushScissorRect(const Rect&) {}
    virtual void popScissorRect() {}
    virtual void setScissorInPoints(float, float, float, float) {}
};

} // namespace engine
