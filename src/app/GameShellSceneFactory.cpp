/*
 * Maps the router's scene types to the concrete scene classes, and names the picture files of the
 * scenes that list some. Both methods are plain switches without state, so each createScene call
 * goes straight to the matching class. A type without a case gives a null scene or an empty
 * picture list, so a new scene type needs its own case here.
 */
#include "src/app/GameShellSceneFactory.h"

#include "src/menus/FortuneWheelScene.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/menus/GameStoreScene.h"
#include "src/menus/MainMenuScene.h"
#include "src/menus/RequestRatingScene.h"
#include "src/monetisation/InterstitialAdsTransitionScene.h"
#include "src/monetisation/SalesPromotionScene.h"
#include "src/play/VortelGameScene.h"

// The entry counts only for SceneTypeSalesPromotion, where it picks one of three variants of the
// scene; the other types ignore it.
engine::Scene* GameShellSceneFactory::createScene(GameManager::SceneType type, GameManager::SalesPromotionEntry entry)
{
    switch (type) {
    case GameManager::SceneTypeMainMenu:
        return MainMenuScene::scene();
    case GameManager::SceneTypeLevelSelect:
        return GameLevelSelectScene::scene();
    case GameManager::SceneTypeClassicGame:
    // Classic and endless play share one scene class, and the type is not passed on to it.
    case GameManager::SceneTypeEndlessGame:
        return VortelGameScene::scene();
    case GameManager::SceneTypeInterstitialAds:
        return InterstitialAdsTransitionScene::scene();
    case GameManager::SceneTypeFortuneWheel:
        return FortuneWheelScene::scene();
    case GameManager::SceneTypeRequestRating:
        return RequestRatingScene::scene();
    case GameManager::SceneTypeGameStore:
        return GameStoreScene::scene();
    case GameManager::SceneTypeSalesPromotion:
        switch (entry) {
        case GameManager::SalesPromotionEntryBeforeLevel:
            return SalesPromotionScene::sceneBeforeEnterLevel();
        case GameManager::SalesPromotionEntryLeaderboardStarterPack:
            return SalesPromotionScene::sceneFromLeaderboardDialogStarterPack();
        case GameManager::SalesPromotionEntryLevelSelectStarterPack:
            return SalesPromotionScene::sceneFromLevelSelectSceneStarterPack();
        }
        // An entry without a case above ends here with a null scene instead of running on into the
        // default label.
        return nullptr;
    default:
        return nullptr;
    }
}

std::vector<std::string> GameShellSceneFactory::picturesOf(GameManager::SceneType type) const
{
    switch (type) {
    case GameManager::SceneTypeMainMenu:
        return MainMenuScene::pictureFiles();
    case GameManager::SceneTypeLevelSelect:
        return GameLevelSelectScene::pictureFiles();
    case GameManager::SceneTypeClassicGame:
    case GameManager::SceneTypeEndlessGame:
        return VortelGameScene::pictureFiles();
    // Scenes such as the store can be created above and still report no pictures here.
    default:
        return {};
    }
}
