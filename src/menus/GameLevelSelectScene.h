#pragma once

#include "src/menus/UIBaseScene.h"

namespace engine {
class Scene;
}

// The world map for level selection (scene 1).
class GameLevelSelectScene : public UIBaseScene {
public:
    static engine::Scene* scene();

    GameLevelSelectScene();
    ~GameLevelSelectScene() override;

    // Slide-in message bars lie above everything else of the scene.
    void addMessageBarToScene(engine::Node* sprite);
};
