#pragma once

namespace engine {
class Texture2D;
}

// Makes the texture of the image file `baseName` + `extension`. A texture already cached under
// that name is returned whatever the flag; otherwise with `useCache` the texture cache keeps the
// new one, and without it the texture is autoreleased and the cache is left alone. A file that
// cannot be read gives null, and is not read again: each atlas asks for its picture several
// times, and its failure is said once.
class TextureExt {
public:
    static engine::Texture2D* create(const char* baseName, bool useCache, const char* extension);
};
