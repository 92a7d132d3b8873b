#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Scene;
}

// The first scene: the launch picture, then after 0.1 s a 0.8 s fade on to the next scene.
class LaunchUpScene : public engine::Layer {
public:
    static engine::Scene* scene();

    LaunchUpScene();
    ~LaunchUpScene() override;

    // Decides the next scene and fades into it.
    void onLunchedUp();
};
