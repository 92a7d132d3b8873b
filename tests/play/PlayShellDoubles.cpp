/*
 * Connects the router's factory and service interfaces to the real play scene and endless rules.
 * The classic and endless types give a scene and its pictures; any other type gives a null scene
 * and an empty list.
 */
#include "PlayShellDoubles.h"

#include "src/play/EndlessModeManager.h"
#include "src/play/VortelGameScene.h"

engine::Scene* PlaySceneFactory::createScene(GameManager::SceneType type, GameManager::SalesPromotionEntry)
{
    const bool play = type == GameManager::SceneTypeClassicGame || type == GameManager::SceneTypeEndlessGame;
    return play ? VortelGameScene::scene() : nullptr;
}

std::vector<std::string> PlaySceneFactory::picturesOf(GameManager::SceneType type) const
{
    const bool play = type == GameManager::SceneTypeClassicGame || type == GameManager::SceneTypeEndlessGame;
    return play ? VortelGameScene::pictureFiles() : std::vector<std::string>();
}

EndlessModeManager* PlayServices::createEndlessModeManager()
{
    return new EndlessModeManager();
}

// Frees the object that createEndlessModeManager handed out as an owning raw pointer.
void PlayServices::destroyEndlessModeManager(EndlessModeManager* endless)
{
    delete endless;
}

void PlayServices::startEndlessModeFromBegin(EndlessModeManager& endless)
{
    endless.startFromBegin();
}

void PlayServices::playEndlessModeNextRound(EndlessModeManager& endless)
{
    endless.playNextRound();
}
