#pragma once

namespace engine {
class Scene;
}

// The play scene; the router's game mode says whether it plays classic or endless.
class VortelGameScene {
public:
    static engine::Scene* scene();
};
