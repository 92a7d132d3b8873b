/*
 * Builds a plain engine sprite from whatever texture TextureExt makes for the given name.
 */
#include "src/widgets/SpriteEx.h"

#include "src/widgets/TextureExt.h"

engine::Sprite* SpriteEx::create(const char* baseName, bool useCache, const char* extension)
{
    return engine::Sprite::createWithTexture(TextureExt::create(baseName, useCache, extension));
}

SpriteEx::~SpriteEx() = default;
