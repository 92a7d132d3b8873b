#include "src/widgets/TextureExt.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <set>
#include <string>

engine::Texture2D* TextureExt::create(const char* baseName, bool useCache, const char* extension)
{
    const std::string key = std::string(baseName) + extension;
    engine::TextureCache& cache = engine::TextureCache::sharedInstance();
    if (engine::Texture2D* cached = cache.textureForKey(key))
        return cached;
    static std::set<std::string> unreadable;
    const std::string path = engine::FileUtils::sharedFileUtils()->fullPathForFilename(key);
    if (unreadable.count(path) != 0)
        return nullptr;
    // The engine's decoder tells WebP from PNG by the bytes, so the extension needs no telling.
    // Freed on return, not with the frame's pool: atlases loaded one after another are never all
    // held decoded at once.
    engine::Image image;
    if (!image.initWithImageFile(key)) {
        unreadable.insert(path);
        return nullptr;
    }
    if (useCache)
        return cache.addUIImage(&image, key);
    return engine::Texture2D::createWithImage(&image);
}
