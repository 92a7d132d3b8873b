#pragma once

#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

// Textures by key. Every key is normalised through FileUtils::fullPathForFilename, so a file
// named relatively and by its full path share one entry. addImage never returns null: a file
// that cannot be decoded logs an error and caches a small placeholder under its key.
class TextureCache {
public:
    static TextureCache& sharedInstance();

    Texture2D* addImage(const std::string& path);
    // Caches a texture made from `image` under `key` (or returns the one already there).
    Texture2D* addUIImage(Image* image, const std::string& key);
    // Null when nothing is cached under the key.
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    // Uploads every live texture again, cached or not (after a lost context).
    void reloadAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    static std::string normalisedKey(const std::string& key);
    Texture2D* insert(const std::string& key, Texture2D* texture);

    std::map<std::string, Texture2D*> textures_;
};

} // namespace engine
