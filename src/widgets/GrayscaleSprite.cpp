#include "src/widgets/GrayscaleSprite.h"

#include "engine/events/NotificationCenter.h"
#include "src/widgets/GLProgramWithUniforms.h"

namespace {
constexpr const char* kShaderFile = "grayscale.fsh";
const std::vector<std::string> kUniforms = {"u_maxRotation"};
} // namespace

GrayscaleSprite* GrayscaleSprite::createWithSpriteFrameName(const std::string& frameName)
{
    auto* sprite = new GrayscaleSprite();
    sprite->autorelease();
    sprite->initWithSpriteFrameName(frameName);
    sprite->initShader();
    return sprite;
}

GrayscaleSprite::~GrayscaleSprite()
{
    engine::NotificationCenter::sharedInstance()->removeAllObservers(this);
    if (program_)
        program_->release();
}

void GrayscaleSprite::initShader()
{
    program_ = GLProgramWithUniforms::createWithFragmentShaderFile(kShaderFile, kUniforms);
    program_->retain();
    engine::NotificationCenter::sharedInstance()->addObserver(
        this, [this](engine::Ref*) { onGLSurfaceRecreated(); }, kNotificationGLSurfaceRecreated);
}

void GrayscaleSprite::onGLSurfaceRecreated() { program_->initWithFragmentShaderFile(kShaderFile, kUniforms); }

void GrayscaleSprite::draw()
{
    // The renderer puts the program in use with its matrices when it draws the quad.
    setShaderProgram(program_);
    Sprite::draw();
}
