#pragma once

#include "src/menus/UIBaseScene.h"

namespace engine {
class Scene;
}

// The rating request (scene 6).
class RequestRatingScene : public UIBaseScene {
public:
    static engine::Scene* scene();

    RequestRatingScene();
    ~RequestRatingScene() override;
};
