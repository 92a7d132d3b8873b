#pragma once

#include "engine/nodes/LayerColor.h"

namespace engine {
class Scene;
}

// The hand-over between two scenes: a window-sized black layer of alpha 1 that, 0.05 s after
// the fade into it has finished, lets GameManager go on. From the fade's black half it puts the
// next scene's files decoded ahead into GL, one a frame as their decodes finish; once the fade
// is over it waits for the rest.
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
    // Goes on once both the delay and the uploads are through.
    void goOnWhenReady();

    bool handingOver_ = false; // the fade into this scene is over
    bool delayed_ = false;
    bool uploaded_ = false;
};
