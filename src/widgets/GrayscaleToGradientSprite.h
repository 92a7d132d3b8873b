#pragma once

#include "engine/sprites/Sprite.h"

#include <string>

class GLProgramWithUniforms;

// A picture whose grey levels become shades of one colour ("grayscale2gradient.fsh", uniform
// "u_color"); the world map's backgrounds. The colour is passed as given, above 1 included.
// Its program is rebuilt in place on "kNotificationGLSurfaceRecreated".
class GrayscaleToGradientSprite : public engine::Sprite {
public:
    // A missing file or frame still gives a sprite, with its shader built.
    static GrayscaleToGradientSprite* create(const std::string& fileName);
    static GrayscaleToGradientSprite* createWithSpriteFrameName(const std::string& frameName);
    ~GrayscaleToGradientSprite() override;

    // The shader's colour, apart from the sprite's own tint (which the engine's setColor sets).
    using engine::Sprite::setColor;
    void setColor(float r, float g, float b);

    void initShader();
    void onGLSurfaceRecreated();
    void draw() override;

    GLProgramWithUniforms* getProgram() const { return program_; }

private:
    GLProgramWithUniforms* program_ = nullptr;
    float color_[3] = {0.0f, 0.0f, 0.0f};
};
