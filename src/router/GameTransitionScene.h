#pragma once

#include "engine/nodes/LayerColor.h"

namespace engine {
class Scene;
}

// The hand-over between two scenes: a window-sized black layer of alpha 1 that, 0.05 s after
// the fade into it has finished, lets GameManager go on.
class GameTransitionScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static GameTransitionScene* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void notifyGameManager();
};
