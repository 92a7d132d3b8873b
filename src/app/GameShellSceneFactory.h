#pragma once

#include "src/router/GameSceneFactory.h"

// The game's scenes for the router; registered by the application at start-up.
class GameShellSceneFactory : public GameSceneFactory {
public:
    engine::Scene* createScene(GameManager::SceneType type, GameManager::SalesPromotionEntry entry) override;
    std::vector<std::string> picturesOf(GameManager::SceneType type) const override;
};
