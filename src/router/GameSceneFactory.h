#pragma once

#include "src/router/GameManager.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
}

// Builds the scenes the router enters; they belong to the subsystems above it. The shell
// registers the game's factory at start-up.
class GameSceneFactory {
public:
    virtual ~GameSceneFactory() = default;

    // A new scene of `type` (`entry` picks the promotion scene), autoreleased; null for a type
    // this factory does not build.
    virtual engine::Scene* createScene(GameManager::SceneType type, GameManager::SalesPromotionEntry entry) = 0;
    // The picture files the scene of `type` loads besides its atlases, as the scene names them;
    // a font (".fnt") stands for its pages. The router decodes them ahead of the scene.
    virtual std::vector<std::string> picturesOf(GameManager::SceneType type) const = 0;
};
