#pragma once

#include "src/widgets/ShaderProgramSprite.h"

#include <string>

// A picture whose grey levels become shades of one colour ("grayscale2gradient.fsh", uniform
// "u_color"); the world map's backgrounds. The colour is passed as given, above 1 included,
// and survives a rebuilt program.
class GrayscaleToGradientSprite : public ShaderProgramSprite {
public:
    // A missing file or frame still gives a sprite, with its shader built.
    static GrayscaleToGradientSprite* create(const std::string& fileName);
    static GrayscaleToGradientSprite* createWithSpriteFrameName(const std::string& frameName);
    GrayscaleToGradientSprite();
    ~GrayscaleToGradientSprite() override;

    // The shader's colour, apart from the sprite's own tint (which the engine's setColor sets).
    using engine::Sprite::setColor;
    void setColor(float r, float g, float b);

    void draw() override;

private:
    float color_[3] = {0.0f, 0.0f, 0.0f};
};
