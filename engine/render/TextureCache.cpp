/*
 * Maps normalised paths to textures and owns one reference to each entry. A lookup that misses
 * decodes or adopts an image, stores the new texture and hands back a pointer the caller does not
 * own: whoever keeps it past a removal must retain it. The remove methods give up the cache's
 * reference only, so a texture held elsewhere lives on outside the map, and asking for its path
 * again makes a second texture.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// Magenta and black, so a missing picture is plain to see and still has a size.
Image* makePlaceholderImage(Image& image)
{
    const unsigned char m[4] = {255, 0, 255, 255};
    const unsigned char k[4] = {0, 0, 0, 255};
    unsigned char pixels[16];
    const unsigned char* order[4] = {m, k, k, m};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            pixels[i * 4 + c] = order[i][c];
    image.initWithRawData(pixels, 2, 2, true);
    return &image;
}
} // namespace

TextureCache& TextureCache::sharedInstance()
{
    // A reset empties the cache but never deletes it, so references from earlier calls stay valid.
    static TextureCache* cache = [] {
        auto* made = new TextureCache();
        Singletons::addReset([made] { made->removeAllTextures(); });
        return made;
    }();
    return *cache;
}

std::string TextureCache::normalisedKey(const std::string& key)
{
    return FileUtils::sharedFileUtils()->fullPathForFilename(key);
}

// The key must be free: the assignment would replace an older pointer without releasing it. Both
// callers look the key up first.
Texture2D* TextureCache::insert(const std::string& key, Texture2D* texture)
{
    texture->retain();
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    std::string key = normalisedKey(path);
    if (Texture2D* cached = textureForKey(key))
        return cached;
    auto* texture = new Texture2D();
    Image image;
    if (image.initWithImageFile(key)) {
        texture->initWithImage(&image, key);
    } else {
        log("TextureCache: \"%s\" failed to load; using a placeholder", path.c_str());
        Image placeholder;
        texture->initWithImage(makePlaceholderImage(placeholder));
    }
    insert(key, texture);
    // The creating reference goes once the map has its own, leaving a count of 1, which is what
    // removeUnusedTextures looks for.
    texture->release();
    return texture;
}

Texture2D* TextureCache::addUIImage(Image* image, const std::string& key)
{
    std::string normalised = normalisedKey(key);
    if (Texture2D* cached = textureForKey(normalised))
        return cached;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        delete texture;
        return nullptr;
    }
    insert(normalised, texture);
    texture->release();
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const
{
    auto it = textures_.find(normalisedKey(key));
    return it == textures_.end() ? nullptr : it->second;
}

// Compares addresses only, so a pointer that is null or not cached changes nothing.
void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second == texture) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    auto it = textures_.find(normalisedKey(key));
    if (it == textures_.end())
        return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures()
{
    for (auto& entry : textures_)
        entry.second->release();
    textures_.clear();
}

// Walks the registry of live textures rather than the map, which also reaches those already
// removed from the cache. One that fails to reload does not stop the rest.
void TextureCache::reloadAllTextures()
{
    for (Texture2D* texture : Texture2D::liveTextures())
        texture->reload();
}

} // namespace engine
