#pragma once

#include "engine/nodes/Scene.h"

namespace engine {

// A replacement through a colour: the old scene fades out to the colour over the first half,
// the new one fades in from it over the second. The director drives its time and the enter
// and exit order; a renderer draws it from getProgress().
class TransitionFade : public Scene {
public:
    // A negative duration counts as 0. Null when scene is null.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    TransitionFade() = default;
    ~TransitionFade() override;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    Scene* getInScene() const { return inScene_; }
    // Null until the director starts the transition, and again once it lets the old scene go.
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    const Color3B& getFadeColor() const { return color_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    // The overlay's opacity, 0..255: rising over the old scene, then falling over the new one.
    int getOverlayOpacity() const;
    // The scene to draw under the overlay at this point.
    Scene* getShownScene() const;

    // Draws the shown scene, then this node (the overlay).
    void visit() override;
    // The overlay: the fade colour over the whole window at getOverlayOpacity().
    void draw() override;

private:
    friend class Director;
    void start(Scene* outScene);
    // Returns true once the duration has passed.
    bool advance(float dt);
    Scene* takeOutScene();

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0.0f;
    double elapsed_ = 0.0;
    Color3B color_;
};

} // namespace engine
