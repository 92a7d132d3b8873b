#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageHeader.h"

#include <SDL2/SDL_image.h>
#include <png.h>
#include <webp/decode.h>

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

bool isPng(const unsigned char* data, size_t size)
{
    return size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
}

bool isWebp(const unsigned char* data, size_t size)
{
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0;
}

// PNG and WebP decode straight into the image's own pixels: an atlas is never held twice more
// than its decoder needs (the WebP one keeps a working copy).
bool decodePng(const unsigned char* data, size_t size, std::vector<unsigned char>& rgba, int& width, int& height)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        SDL_SetError("%s", png.message);
        return false;
    }
    if (png.width > Image::kMaxSide || png.height > Image::kMaxSide) {
        SDL_SetError("the PNG picture is too large");
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        SDL_SetError("%s", png.message);
        png_image_free(&png);
        return false;
    }
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    return true;
}

bool decodeWebp(const unsigned char* data, size_t size, std::vector<unsigned char>& rgba, int& width, int& height)
{
    if (!WebPGetInfo(data, size, &width, &height) || width <= 0 || height <= 0 || width > Image::kMaxSide ||
        height > Image::kMaxSide) {
        SDL_SetError("not a WebP picture");
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    rgba.resize(stride * static_cast<size_t>(height));
    if (!WebPDecodeRGBAInto(data, size, rgba.data(), rgba.size(), static_cast<int>(stride))) {
        SDL_SetError("the WebP picture is damaged");
        return false;
    }
    return true;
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
    std::vector<unsigned char> rgba;
    if (isPng(data, size) || isWebp(data, size)) {
        const bool png = isPng(data, size);
        if (!(png ? decodePng(data, size, rgba, width, height) : decodeWebp(data, size, rgba, width, height)))
            return false;
        pixels_.swap(rgba);
        width_ = width;
        height_ = height;
        premultiply(pixels_);
        sourcePath_ = sourcePath;
        return true;
    }
    // The header said JPEG: only the formats the game ships and downloads are decoded, as the
    // picture library's other loaders would take whatever a server sends as a profile picture.
    static const bool initialised = (IMG_Init(IMG_INIT_JPG), true);
    (void)initialised;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream)
        return false;
    SDL_Surface* decoded = IMG_LoadJPG_RW(stream);
    SDL_RWclose(stream);
    if (!decoded)
        return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!converted)
        return false;
    bool ok = initWithSurface(converted);
    SDL_FreeSurface(converted);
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
