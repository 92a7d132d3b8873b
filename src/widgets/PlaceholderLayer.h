#pragma once

#include "engine/nodes/LayerColor.h"

#include <string>

namespace engine {
class Scene;
}

// What a screen that is not built yet shows: a plain coloured window with the screen's name,
// so a person running the host sees where the game is.
class PlaceholderLayer : public engine::LayerColor {
public:
    // A new scene holding one placeholder for the screen `name`.
    static engine::Scene* scene(const std::string& name);
    static PlaceholderLayer* create(const std::string& name);

    bool initWithName(const std::string& name);
    const std::string& getName() const { return name_; }

private:
    std::string name_;
};
