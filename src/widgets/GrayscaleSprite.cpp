/*
 * Makes a sprite in two steps, the frame first and then the shader whose file and uniform the
 * constructor names.
 */
#include "src/widgets/GrayscaleSprite.h"

GrayscaleSprite* GrayscaleSprite::createWithSpriteFrameName(const std::string& frameName)
{
    auto* sprite = new GrayscaleSprite();
    sprite->autorelease();
    sprite->initWithSpriteFrameName(frameName);
    sprite->initShader();
    return sprite;
}

GrayscaleSprite::GrayscaleSprite() : ShaderProgramSprite("grayscale.fsh", {"u_maxRotation"})
{
}

GrayscaleSprite::~GrayscaleSprite() = default;
