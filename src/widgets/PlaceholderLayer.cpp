#include "src/widgets/PlaceholderLayer.h"

#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"

#include <functional>

engine::Scene* PlaceholderLayer::scene(const std::string& name)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create(name));
    return scene;
}

PlaceholderLayer* PlaceholderLayer::create(const std::string& name)
{
    return engine::createAutoreleasedWith<PlaceholderLayer>(
        [&](PlaceholderLayer* layer) { return layer->initWithName(name); });
}

bool PlaceholderLayer::initWithName(const std::string& name)
{
    // A dim colour of the name's own, so two unfinished screens never look alike.
    const size_t hash = std::hash<std::string>()(name);
    const engine::Color4B color(static_cast<uint8_t>(40 + hash % 80), static_cast<uint8_t>(40 + (hash >> 8) % 80),
                                static_cast<uint8_t>(40 + (hash >> 16) % 80), 255);
    if (!initWithColor(color))
        return false;
    name_ = name;
    engine::log("quillora: showing %s", name.c_str());
    return true;
}
