#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {

// Decoded RGBA8 pixels, top row first, premultiplied by alpha at load. The decoder (PNG, WebP,
// JPEG) is chosen from the data itself, not from the file name.
class Image : public Ref {
public:
    static Image* createWithImageFile(const std::string& path);

    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const unsigned char* data, size_t size);
    // `premultiplied` says whether the pixels already are.
    bool initWithRawData(const unsigned char* rgba, int width, int height, bool premultiplied);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<unsigned char>& getData() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

} // namespace engine
