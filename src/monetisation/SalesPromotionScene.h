#pragma once

#include "src/foundation/DeferredCallQueue.h"
#include "src/menus/UIBaseScene.h"

#include <functional>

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
    // Pending deferred calls are dropped without running.
    ~SalesPromotionScene() override;

    // The dialogs' timed steps and the end of an icon flight; run by the per-frame tick.
    void runInFuture(std::function<void()> callback, float delay);
    void tickQueuedFunctions(float dt);

    void addFlyIconToScene(engine::Node* sprite);
    ShowUpFrom getShowUpFrom() const { return showUpFrom_; }

private:
    void tick(float dt);

    ShowUpFrom showUpFrom_;
    DeferredCallQueue queue_;
    engine::Node* dialogNode_;
};
