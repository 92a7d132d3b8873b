#pragma once

#include "engine/sprites/Sprite.h"

#include <string>

class GLProgramWithUniforms;

// A sprite frame drawn in shades of grey ("grayscale.fsh"): a locked or unavailable button.
// Its program is rebuilt in place on "kNotificationGLSurfaceRecreated".
class GrayscaleSprite : public engine::Sprite {
public:
    // A missing frame still gives a sprite, with its shader built.
    static GrayscaleSprite* createWithSpriteFrameName(const std::string& frameName);
    ~GrayscaleSprite() override;

    void initShader();
    void onGLSurfaceRecreated();
    void draw() override;

    GLProgramWithUniforms* getProgram() const { return program_; }

private:
    GLProgramWithUniforms* program_ = nullptr;
};
