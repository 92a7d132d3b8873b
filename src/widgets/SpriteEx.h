#pragma once

#include "engine/sprites/Sprite.h"

// A sprite showing the whole texture that TextureExt::create makes for a base name and an
// extension. create() returns a plain engine sprite, autoreleased.
class SpriteEx : public engine::Sprite {
public:
    static engine::Sprite* create(const char* baseName, bool useCache, const char* extension);
    ~SpriteEx() override;
};
