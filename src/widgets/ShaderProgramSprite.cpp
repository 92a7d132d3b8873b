#include "src/widgets/ShaderProgramSprite.h"

#include "engine/events/NotificationCenter.h"
#include "src/widgets/GLProgramWithUniforms.h"

ShaderProgramSprite::ShaderProgramSprite(std::string shaderFile, std::vector<std::string> uniforms)
    : shaderFile_(std::move(shaderFile)), uniforms_(std::move(uniforms))
{
}

ShaderProgramSprite::~ShaderProgramSprite()
{
    engine::NotificationCenter::sharedInstance()->removeAllObservers(this);
    if (program_)
        program_->release();
}

void ShaderProgramSprite::initShader()
{
    program_ = GLProgramWithUniforms::sharedWithFragmentShaderFile(shaderFile_, uniforms_);
    program_->retain();
    engine::NotificationCenter::sharedInstance()->addObserver(
        this, [this](engine::Ref*) { onGLSurfaceRecreated(); }, kNotificationGLSurfaceRecreated);
}

void ShaderProgramSprite::onGLSurfaceRecreated()
{
    // The sprites of one shader share its program: the first of them to hear rebuilds it.
    if (!program_->isBuiltInCurrentContext())
        program_->initWithFragmentShaderFile(shaderFile_, uniforms_);
}

void ShaderProgramSprite::draw()
{
    // The renderer puts the program in use with its matrices when it draws the quad.
    setShaderProgram(program_);
    Sprite::draw();
}
