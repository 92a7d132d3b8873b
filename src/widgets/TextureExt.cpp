#include "src/widgets/TextureExt.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <string>

engine::Texture2D* TextureExt::create(const char* baseName, bool useCache, const char* extension)
{
    const std::string key = std::string(baseName) + extension;
    engine::TextureCache& cache = engine::TextureCache::sharedInstance();
    if (engine::Texture2D* cached = cache.textureForKey(key))
        return cached;
    // The engine's decoder tells WebP from PNG by the bytes, so the extension needs no telling.
    // A file that cannot be read yields no texture (null).
    // Freed on return, not with the frame's pool: atlases loaded one after another are never all
    // held decoded at once.
    engine::Image image;
    image.initWithImageFile(key);
    if (useCache)
        return cache.addUIImage(&image, key);
    return engine::Texture2D::createWithImage(&image);
}
