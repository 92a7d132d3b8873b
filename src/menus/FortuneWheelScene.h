#pragma once

#include "src/menus/UIBaseScene.h"

namespace engine {
class Scene;
}

// The daily fortune wheel (scene 5).
class FortuneWheelScene : public UIBaseScene {
public:
    static engine::Scene* scene();

    FortuneWheelScene();
    ~FortuneWheelScene() override;
};
