#include "src/monetisation/SalesPromotionScene.h"

#include "src/widgets/SceneHolding.h"

#include <utility>

engine::Scene* SalesPromotionScene::sceneAtLaunchUp() { return sceneHolding<SalesPromotionScene>(kShowUpFromLaunchUp); }

engine::Scene* SalesPromotionScene::sceneBeforeEnterLevel()
{
    return sceneHolding<SalesPromotionScene>(kShowUpFromBeforeEnterLevel);
}

engine::Scene* SalesPromotionScene::sceneFromLeaderboardDialogStarterPack()
{
    return sceneHolding<SalesPromotionScene>(kShowUpFromLeaderboardStarterPack);
}

engine::Scene* SalesPromotionScene::sceneFromLevelSelectSceneStarterPack()
{
    return sceneHolding<SalesPromotionScene>(kShowUpFromLevelSelectStarterPack);
}

SalesPromotionScene::SalesPromotionScene(ShowUpFrom from) : showUpFrom_(from), dialogNode_(engine::Node::create())
{
    addPlaceholder("SalesPromotionScene");
    addChild(dialogNode_, 4);
    schedule([this](float dt) { tick(dt); }, "tick");
}

SalesPromotionScene::~SalesPromotionScene() = default;

void SalesPromotionScene::runInFuture(std::function<void()> callback, float delay)
{
    queue_.runInFuture(std::move(callback), delay);
}

void SalesPromotionScene::tickQueuedFunctions(float dt) { queue_.tickQueuedFunctions(dt); }

void SalesPromotionScene::tick(float dt) { tickQueuedFunctions(dt); }

void SalesPromotionScene::addFlyIconToScene(engine::Node* sprite) { dialogNode_->addChild(sprite, 2); }
