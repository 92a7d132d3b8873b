#include "src/widgets/GrayscaleToGradientSprite.h"

#include "engine/events/NotificationCenter.h"
#include "src/widgets/GLProgramWithUniforms.h"

namespace {
constexpr const char* kShaderFile = "grayscale2gradient.fsh";
constexpr const char* kColorUniform = "u_color";
const std::vector<std::string> kUniforms = {"u_maxRotation", kColorUniform};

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

GrayscaleToGradientSprite::~GrayscaleToGradientSprite()
{
    engine::NotificationCenter::sharedInstance()->removeAllObservers(this);
    if (program_)
        program_->release();
}

void GrayscaleToGradientSprite::setColor(float r, float g, float b)
{
    color_[0] = r;
    color_[1] = g;
    color_[2] = b;
}

void GrayscaleToGradientSprite::initShader()
{
    program_ = GLProgramWithUniforms::createWithFragmentShaderFile(kShaderFile, kUniforms);
    program_->retain();
    engine::NotificationCenter::sharedInstance()->addObserver(
        this, [this](engine::Ref*) { onGLSurfaceRecreated(); }, kNotificationGLSurfaceRecreated);
}

void GrayscaleToGradientSprite::onGLSurfaceRecreated() { program_->initWithFragmentShaderFile(kShaderFile, kUniforms); }

void GrayscaleToGradientSprite::draw()
{
    // The renderer puts the program in use with its matrices when it draws the quad; a changed
    // colour first draws what is waiting with the old one.
    setShaderProgram(program_);
    program_->passUnifoValueNfv(kColorUniform, color_, 3);
    Sprite::draw();
}
