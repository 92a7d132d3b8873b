#include "src/widgets/PlaceholderLayer.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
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
    // Each channel takes other bits of the hash and lies between 40 and 119, since the remainder
    // runs from 0 to 79.
    const engine::Color4B color(static_cast<uint8_t>(40 + hash % 80), static_cast<uint8_t>(40 + (hash >> 8) % 80),
                                static_cast<uint8_t>(40 + (hash >> 16) % 80), 255);
    if (!initWithColor(color))
        return false;
    name_ = name;
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(name, "WhiteFont.fnt")) {
        label->setPosition(engine::Vec2(window.width / 2, window.height / 2));
        // Long names still fit the narrowest window.
        const float width = label->getContentSize().width;
        // In a window 800 wide the limit is 720, so a label 1000 wide is scaled by 0.72; shorter
        // ones keep their size.
        if (width > window.width * 0.9f)
            label->setScale(window.width * 0.9f / width);
        addChild(label);
    }
    engine::log("quillora: showing %s", name.c_str());
    return true;
}
