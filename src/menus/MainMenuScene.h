#pragma once

#include "src/menus/UIBaseScene.h"

namespace engine {
class Scene;
}

// The main menu (scene 0).
class MainMenuScene : public UIBaseScene {
public:
    static engine::Scene* scene();

    MainMenuScene();
    ~MainMenuScene() override;

    // The window has a new size: the UI scales follow it.
    void onScreenSizeChanged();
};
