#pragma once

#include "src/gameui/UIBaseScene.h"

namespace engine {
class Scene;
}

// Shown while an interstitial runs (scene 4); goes on to the remembered scene when the ad is
// hidden.
class InterstitialAdsTransitionScene : public UIBaseScene {
public:
    static engine::Scene* scene();

    InterstitialAdsTransitionScene();
    ~InterstitialAdsTransitionScene() override;
};
