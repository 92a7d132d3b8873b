#include "src/menus/MainMenuScene.h"

#include "src/widgets/SceneHolding.h"
#include "src/app/GameManager.h"

engine::Scene* MainMenuScene::scene() { return sceneHolding<MainMenuScene>(); }

MainMenuScene::MainMenuScene()
{
    addPlaceholder("MainMenuScene");
    // Entering the main menu consumes the router's request to open the leaderboard here.
    GameManager::sharedInstance()->checkAndResetShouldShowLeaderboardWhenEnterMainMenuScene();
}

MainMenuScene::~MainMenuScene() = default;

