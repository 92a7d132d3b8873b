#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageHeader.h"

#include <SDL2/SDL_image.h>

#include <climits>
#include <cstring>

namespace engine {

namespace {
void premultiply(std::vector<unsigned char>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        for (size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<unsigned char>((rgba[i + c] * a + 127) / 255);
    }
}

// Only the formats the game ships and downloads are decoded; the library's other loaders would
// take whatever a server sends as a profile picture.
SDL_Surface* decodeKnownFormat(SDL_RWops* stream)
{
    if (IMG_isPNG(stream))
        return IMG_LoadPNG_RW(stream);
    if (IMG_isJPG(stream))
        return IMG_LoadJPG_RW(stream);
    if (IMG_isWEBP(stream))
        return IMG_LoadWEBP_RW(stream);
    SDL_SetError("not a PNG, JPEG or WebP picture");
    return nullptr;
}
} // namespace

Image* Image::createWithImageFile(const std::string& path)
{
    auto* image = new Image();
    if (!image->initWithImageFile(path)) {
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

bool Image::initWithImageFile(const std::string& path)
{
    std::vector<unsigned char> bytes = FileUtils::sharedFileUtils()->getDataFromFile(path);
    if (bytes.empty()) {
        log("Image: cannot read \"%s\"", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size(), path)) {
        log("Image: cannot decode \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t size, const std::string& sourcePath)
{
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX))
        return false;
    int width = 0;
    int height = 0;
    if (!ImageHeader::readSize(data, size, width, height) || width > kMaxSide || height > kMaxSide) {
        SDL_SetError("not a PNG, JPEG or WebP picture of at most %d x %d pixels", kMaxSide, kMaxSide);
        return false;
    }
    static const bool initialised = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP), true);
    (void)initialised;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream)
        return false;
    SDL_Surface* decoded = decodeKnownFormat(stream);
    SDL_RWclose(stream);
    if (!decoded)
        return false;
    // Most files decode to RGBA already; converting those would only hold another copy.
    SDL_Surface* rgba = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        if (!rgba)
            return false;
    }
    bool ok = initWithSurface(rgba);
    SDL_FreeSurface(rgba);
    if (ok)
        sourcePath_ = sourcePath;
    return ok;
}

bool Image::initWithSurface(SDL_Surface* rgba)
{
    if (rgba->w <= 0 || rgba->h <= 0 || SDL_LockSurface(rgba) != 0)
        return false;
    // Rows go straight into place: a big atlas is never held twice more than it must be.
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    pixels_.resize(row * static_cast<size_t>(rgba->h));
    pixels_.shrink_to_fit();
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(y) * row], source + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    width_ = rgba->w;
    height_ = rgba->h;
    sourcePath_.clear();
    premultiply(pixels_);
    return true;
}

bool Image::initWithRawData(const unsigned char* rgba, int width, int height, bool premultiplied)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    width_ = width;
    height_ = height;
    sourcePath_.clear();
    pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    if (!premultiplied)
        premultiply(pixels_);
    return true;
}

void Image::releaseThreadState()
{
    SDL_TLSCleanup();
}

} // namespace engine
