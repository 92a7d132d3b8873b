/*
 * Makes sprites and labels for layouts; the file and label versions return their node whatever the
 * initialiser reports, and the caller must retain it or add it to a parent to keep it.
 */
#include "src/gameui/PlayNodes.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

engine::Sprite* PlayNodes::sprite(const std::string& frameName)
{
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

engine::Sprite* PlayNodes::spriteWithFile(const std::string& fileName)
{
    auto* sprite = new engine::Sprite();
    sprite->initWithFile(fileName);
    sprite->autorelease();
    return sprite;
}

engine::LabelBMFont* PlayNodes::label(const std::string& text, const std::string& fontFile)
{
    auto* label = new engine::LabelBMFont();
    label->initWithString(text, fontFile);
    label->autorelease();
    return label;
}
