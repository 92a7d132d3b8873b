#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

#include <string>
#include <vector>

namespace engine {

class Image;

// An RGBA8 premultiplied texture (clamped, linear, no mipmaps); pixels that are all opaque grey
// upload as one luminance byte each, which samples the same. A texture from a file uploads at
// once when there is a GL context; any other uploads when first drawn with one, so textures made
// headless still have their sizes. It keeps what it needs to upload again after a lost context:
// its file path, or a copy of its pixels.
class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    // An uncached, autoreleased texture.
    static Texture2D* createWithImage(Image* image);

    // An image decoded from a file names it, so the pixels need not be kept for a reload.
    bool initWithImage(Image* image);
    // Remembers the file the image came from, so a reload decodes it again.
    bool initWithImage(Image* image, const std::string& sourcePath);

    // The GL name (uploading first when needed); 0 without a context.
    unsigned getName();
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    bool hasPremultipliedAlpha() const { return true; }
    // Whether the last upload went as luminance (every pixel opaque grey).
    bool isLuminance() const { return luminance_; }
    const std::string& getSourcePath() const { return sourcePath_; }

    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Uploads again from the kept source, same object, size and name in the caches.
    bool reload();
    // Forgets the GL name without deleting it (the context that owned it is gone).
    void forgetGLObject() { name_ = 0; }
    // Deletes the GL texture while the context is still current.
    void releaseGLObject();

    static const std::vector<Texture2D*>& liveTextures();

private:
    bool upload(const std::vector<unsigned char>& pixels);
    void setFilter(bool antiAlias);

    unsigned name_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool antiAlias_ = true;
    bool luminance_ = false;
    std::string sourcePath_;
    std::vector<unsigned char> pixels_;
};

} // namespace engine
