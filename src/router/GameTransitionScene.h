#pragma once

#include "engine/nodes/LayerColor.h"

namespace engine {
class Scene;
}

// The hand-over between two scenes: a window-sized black layer of alpha 1 that, 0.05 s after
// the fade into it has finished, lets GameManager go on. Once it is the scene shown (the scene
// left is gone) the next scene's files start decoding and go into GL one a frame as their
// decodes finish; those left go in at once when the delay is over.
class GameTransitionScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static GameTransitionScene* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void notifyGameManager();

private:
    void uploadStep();
    void startDecodes();

    bool decoding_ = false;
};
