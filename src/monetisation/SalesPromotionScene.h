#pragma once

#include "src/menus/UIBaseScene.h"

namespace engine {
class Node;
class Scene;
}

// The full-screen promotion offer (scene 7), opened at launch, before a classic level or from
// a starter-pack button.
class SalesPromotionScene : public UIBaseScene {
public:
    enum ShowUpFrom { kShowUpFromLaunchUp = 0, kShowUpFromBeforeEnterLevel = 1, kShowUpFromLeaderboardStarterPack = 2,
                      kShowUpFromLevelSelectStarterPack = 3 };

    static engine::Scene* sceneAtLaunchUp();
    static engine::Scene* sceneBeforeEnterLevel();
    static engine::Scene* sceneFromLeaderboardDialogStarterPack();
    static engine::Scene* sceneFromLevelSelectSceneStarterPack();

    explicit SalesPromotionScene(ShowUpFrom from);
    ~SalesPromotionScene() override;

    void addFlyIconToScene(engine::Node* sprite);
    ShowUpFrom getShowUpFrom() const { return showUpFrom_; }

private:
    ShowUpFrom showUpFrom_;
    engine::Node* dialogNode_;
};
