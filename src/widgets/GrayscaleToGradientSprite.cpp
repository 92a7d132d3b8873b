/*
 * Draws a sprite through a shader that takes one colour. Both creators share a helper that runs
 * their own picture initialisation and then builds the shader. The colour is stored in the sprite
 * and handed to the program on each draw.
 */
#include "src/widgets/GrayscaleToGradientSprite.h"

#include "src/widgets/GLProgramWithUniforms.h"

namespace {
constexpr const char* kColorUniform = "u_color";

// `init` loads the picture and its result is ignored, so the shader step runs in either case.
template <typename Init>
GrayscaleToGradientSprite* createSprite(Init init)
{
    auto* sprite = new GrayscaleToGradientSprite();
    sprite->autorelease();
    init(sprite);
    sprite->initShader();
    return sprite;
}
} // namespace

GrayscaleToGradientSprite* GrayscaleToGradientSprite::create(const std::string& fileName)
{
    return createSprite([&](GrayscaleToGradientSprite* sprite) { sprite->initWithFile(fileName); });
}

GrayscaleToGradientSprite* GrayscaleToGradientSprite::createWithSpriteFrameName(const std::string& frameName)
{
    return createSprite([&](GrayscaleToGradientSprite* sprite) { sprite->initWithSpriteFrameName(frameName); });
}

GrayscaleToGradientSprite::GrayscaleToGradientSprite()
    : ShaderProgramSprite("grayscale2gradient.fsh", {"u_maxRotation", kColorUniform})
{
}

GrayscaleToGradientSprite::~GrayscaleToGradientSprite() = default;

void GrayscaleToGradientSprite::setColor(float r, float g, float b)
{
    color_[0] = r;
    color_[1] = g;
    color_[2] = b;
}

// Sending the stored colour at each draw is what restores it after the program has been rebuilt.
void GrayscaleToGradientSprite::draw()
{
    // A changed colour first draws the quads waiting with the old one.
    program_->passUnifoValueNfv(kColorUniform, color_, 3);
    ShaderProgramSprite::draw();
}
