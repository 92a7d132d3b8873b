#pragma once

namespace engine {

class Scene;

// What the director asks of a renderer. With none installed (unit tests, headless logic)
// nothing is drawn and no GL call is made.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Frame step 5: draw the running scene (a fade transition draws both of its scenes).
    virtual void drawScene(Scene* scene) = 0;
    // Restores the GL state the engine assumes (blend, no depth test, viewport, projection).
    virtual void setGLDefaultValues() = 0;
};

} // namespace engine
