#include "src/menus/GameLevelSelectScene.h"

#include "src/widgets/SceneHolding.h"

engine::Scene* GameLevelSelectScene::scene() { return sceneHolding<GameLevelSelectScene>(); }

GameLevelSelectScene::GameLevelSelectScene() { addPlaceholder("GameLevelSelectScene"); }

GameLevelSelectScene::~GameLevelSelectScene() = default;

void GameLevelSelectScene::addMessageBarToScene(engine::Node* sprite) { addChild(sprite, 255); }
