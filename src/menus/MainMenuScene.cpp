#include "src/menus/MainMenuScene.h"

#include "engine/base/Director.h"
#include "engine/events/NotificationCenter.h"
#include "src/app/GameManager.h"
#include "src/app/GameNotifications.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/widgets/SceneHolding.h"

engine::Scene* MainMenuScene::scene() { return sceneHolding<MainMenuScene>(); }

MainMenuScene::MainMenuScene()
{
    addPlaceholder("MainMenuScene");
    // Entering the main menu consumes the router's request to open the leaderboard here.
    GameManager::sharedInstance()->checkAndResetShouldShowLeaderboardWhenEnterMainMenuScene();
    engine::NotificationCenter::sharedInstance()->addObserver(
        this, [this](engine::Ref*) { onScreenSizeChanged(); }, GameNotifications::kScreenSizeChanged);
}

MainMenuScene::~MainMenuScene() { engine::NotificationCenter::sharedInstance()->removeAllObservers(this); }

void MainMenuScene::onScreenSizeChanged()
{
    const engine::Size size = engine::Director::sharedDirector()->getWinSize();
    ScreenAdapter::sharedInstance()->onScreenSizeChanged(size.width, size.height);
}
