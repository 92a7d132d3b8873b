/*
 * Answers the router's calls for scenes, pictures and services by forwarding them to the menus'
 * classes, with two fixed coin counts given here. A global test environment, registered while
 * statics are initialised, hands one factory and one services object to GameManager before the
 * first test starts, so the tests need not install them.
 */
#include "MenusShellDoubles.h"

#include "src/menus/DailyFreeGiftManager.h"
#include "src/menus/FortuneWheelScene.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/menus/GameStoreScene.h"
#include "src/menus/MainMenuScene.h"
#include "src/menus/RequestRatingScene.h"
#include "src/monetisation/AdsManager.h"

#include <gtest/gtest.h>

engine::Scene* MenusSceneFactory::createScene(GameManager::SceneType type, GameManager::SalesPromotionEntry)
{
    switch (type) {
    case GameManager::SceneTypeMainMenu:
        return MainMenuScene::scene();
    case GameManager::SceneTypeLevelSelect:
        return GameLevelSelectScene::scene();
    case GameManager::SceneTypeFortuneWheel:
        return FortuneWheelScene::scene();
    case GameManager::SceneTypeRequestRating:
        return RequestRatingScene::scene();
    case GameManager::SceneTypeGameStore:
        return GameStoreScene::scene();
    // A type with no case above gives a null scene.
    default:
        return nullptr;
    }
}

std::vector<std::string> MenusSceneFactory::picturesOf(GameManager::SceneType type) const
{
    switch (type) {
    case GameManager::SceneTypeMainMenu:
        return MainMenuScene::pictureFiles();
    case GameManager::SceneTypeLevelSelect:
        return GameLevelSelectScene::pictureFiles();
    // Fortune wheel, rating and store scenes end up here too, with an empty list, although
    // createScene builds them.
    default:
        return {};
    }
}

void MenusServices::initializeAds()
{
    AdsManager::sharedInstance()->initializeAds();
}

void MenusServices::createDailyFreeGift()
{
    DailyFreeGiftManager::sharedInstance();
}

bool MenusServices::isRewardVideoAdsReadyToPlay()
{
    return AdsManager::sharedInstance()->isRewardVideoAdsReadyToPlay();
}

// As the application answers.
int MenusServices::getFreeCoinsCountWhenUserWatchedAdsVideo()
{
    return 200;
}

int MenusServices::getFreeCoinsCountWhenUserRated()
{
    return 100;
}

int MenusServices::getRemainedDailyGiftCount()
{
    return DailyFreeGiftManager::sharedInstance()->getRemainedGiftCount();
}

namespace {

class MenusShellEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Static, because GameManager is handed their addresses and uses them after SetUp has
        // returned.
        static MenusSceneFactory scenes;
        static MenusServices services;
        GameManager::setSceneFactory(&scenes);
        GameManager::setServices(&services);
    }
};

} // namespace

// googletest takes ownership of the environment, so nothing here deletes it.
static ::testing::Environment* const shell = ::testing::AddGlobalTestEnvironment(new MenusShellEnvironment);
