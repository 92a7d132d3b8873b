#pragma once

#include "src/router/GameSceneFactory.h"
#include "src/router/GameServices.h"

// The router's view of the play flow: the play scene for both modes and the endless rules it
// holds; the menus' scenes are not built here (the router's choice is read instead).
class PlaySceneFactory : public GameSceneFactory {
public:
    engine::Scene* createScene(GameManager::SceneType type, GameManager::SalesPromotionEntry entry) override;
    std::vector<std::string> picturesOf(GameManager::SceneType type) const override;
};

class PlayServices : public GameServices {
public:
    EndlessModeManager* createEndlessModeManager() override;
    void destroyEndlessModeManager(EndlessModeManager* endless) override;
    void startEndlessModeFromBegin(EndlessModeManager& endless) override;
    void playEndlessModeNextRound(EndlessModeManager& endless) override;
};
