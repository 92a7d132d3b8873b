#pragma once

#include "src/widgets/ShaderProgramSprite.h"

#include <string>

// A sprite frame drawn in shades of grey ("grayscale.fsh"): a locked or unavailable button.
class GrayscaleSprite : public ShaderProgramSprite {
public:
    // A missing frame still gives a sprite, with its shader built.
    static GrayscaleSprite* createWithSpriteFrameName(const std::string& frameName);
    GrayscaleSprite();
    ~GrayscaleSprite() override;
};
