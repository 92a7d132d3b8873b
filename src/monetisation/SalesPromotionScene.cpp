#include "src/monetisation/SalesPromotionScene.h"

#include "src/widgets/SceneHolding.h"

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
}

SalesPromotionScene::~SalesPromotionScene() = default;

void SalesPromotionScene::addFlyIconToScene(engine::Node* sprite) { dialogNode_->addChild(sprite, 2); }
