#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {

// Decoded RGBA8 pixels, top row first, premultiplied by alpha at load. The decoder (PNG, WebP,
// JPEG) is chosen from the data itself, not from the file name.
class Image : public Ref {
public:
    // The widest and tallest picture decoded; a larger one is refused before decoding.
    static constexpr int kMaxSide = 4096;

    static Image* createWithImageFile(const std::string& path);

    bool initWithImageFile(const std::string& path);
    // `sourcePath` names the file the bytes were read from, so a texture made of these pixels can
    // decode it again instead of keeping them.
    bool initWithImageData(const unsigned char* data, size_t size, const std::string& sourcePath = std::string());
    // At the end of a thread other than SDL's own that decoded pictures: frees the decoder's
    // per-thread state (a failed decode leaves its error text there).
    static void releaseThreadState();
    // `premultiplied` says whether the pixels already are.
    bool initWithRawData(const unsigned char* rgba, int width, int height, bool premultiplied);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<unsigned char>& getData() const { return pixels_; }
    // The file the pixels were decoded from, as given; empty for pixels from memory.
    const std::string& getSourcePath() const { return sourcePath_; }

    // Writes straight RGBA8 pixels, top row first, as a PNG file; on failure SDL_GetError says why.
    static bool savePng(const std::string& path, const unsigned char* rgba, int width, int height);

private:
    std::string sourcePath_;
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

} // namespace engine
