#pragma once

#include "engine/math/Rect.h"
#include "engine/nodes/Layer.h"

class GameLevelSelectScene;

// Takes the touches of the level map's top bar (back, wheel and starter-pack buttons) and
// keeps the map from taking any touch under the bar or while the scene is leaving.
class GameLevelSelectSceneControlLayer : public engine::Layer {
public:
    static GameLevelSelectSceneControlLayer* create(GameLevelSelectScene* scene);

    // True while the scene's touches are off, else whether the touch lies in the top band.
    bool isTouchWillBeProcessed(const engine::Touch* touch) const;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    const engine::Rect& getTopBand() const { return topBand_; }

private:
    explicit GameLevelSelectSceneControlLayer(GameLevelSelectScene* scene);
    void restoreScales();

    engine::Rect topBand_;
    GameLevelSelectScene* scene_;
    float backButtonScale_ = 1.0f;
    float wheelButtonScale_ = 1.0f;
    float starterPackButtonScale_ = 1.0f;
};
