/*
 * Turns PNG, WebP and JPEG bytes, or raw pixels, into tightly packed RGBA8 with premultiplied
 * alpha. File loading reads the bytes and passes them to initWithImageData(), which checks the
 * size in the header, picks a decoder by signature, and takes over the result only once decoding
 * succeeded. Decoders report failure through SDL's error text, which initWithImageFile() logs.
 * Saving goes the other way and takes straight, not premultiplied, pixels.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageHeader.h"

#include <SDL2/SDL.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

#include <climits>
#include <csetjmp>
#include <cstring>

namespace engine {

namespace {
void premultiply(std::vector<unsigned char>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
        // division would give 100. Alpha 255 leaves a colour unchanged and alpha 0 makes it black.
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

// Each decoder writes straight into the image's own pixels: an atlas is never held twice more
// than its decoder needs (the WebP one keeps a working copy).
bool decodePng(const unsigned char* data, size_t size, std::vector<unsigned char>& rgba, int& width, int& height)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        SDL_SetError("%s", png.message);
        return false;
    }
    // The limit is checked again on the decoder's own reading of the size, before any pixel memory
    // is allocated.
    if (png.width > Image::kMaxSide || png.height > Image::kMaxSide) {
        SDL_SetError("the PNG picture is too large");
        png_image_free(&png);
        return false;
    }
    // Setting the format makes libpng convert palette, grey or 16-bit pictures to RGBA8. It must
    // precede PNG_IMAGE_SIZE, which computes the buffer size from it.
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
    // The stride has no padding, so rows follow one another directly, as premultiply() and users
    // of getData() expect.
    if (!WebPDecodeRGBAInto(data, size, rgba.data(), rgba.size(), static_cast<int>(stride))) {
        SDL_SetError("the WebP picture is damaged");
        return false;
    }
    return true;
}

// The error manager libjpeg works with, extended by what is needed to leave a failed decode and
// report its reason.
struct JpegError {
    // First: libjpeg hands the error routine a pointer to it.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegFailed(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    // libjpeg requires that error_exit does not return, so control goes back to the setjmp in
    // decodeJpeg(). The message was formatted first, while the decompressor still existed.
    std::longjmp(error->jump, 1);
}

// Warnings (a truncated file, a bad marker it can skip) still give a picture; nothing to print.
void jpegWarning(j_common_ptr)
{
}

// Only C objects live in this frame: the error routine jumps back here from inside libjpeg.
bool decodeJpeg(const unsigned char* data, size_t size, std::vector<unsigned char>& rgba, int& width, int& height)
{
    jpeg_decompress_struct jpeg{};
    JpegError error{};
    // jpeg_std_error() fills in every handler, so the two replacements must come after it.
    jpeg.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFailed;
    error.manager.output_message = jpegWarning;
    // Set before jpeg_create_decompress(), which can already raise an error. The zeroed struct
    // keeps the destroy call valid even if creation failed early.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&jpeg);
        SDL_SetError("%s", error.message);
        return false;
    }
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, data, static_cast<unsigned long>(size));
    jpeg_read_header(&jpeg, TRUE);
    if (jpeg.image_width > static_cast<JDIMENSION>(Image::kMaxSide) ||
        jpeg.image_height > static_cast<JDIMENSION>(Image::kMaxSide)) {
        jpeg_destroy_decompress(&jpeg);
        SDL_SetError("the JPEG picture is too large");
        return false;
    }
    // Makes libjpeg-turbo write four bytes per pixel with opaque alpha, so premultiplying later
    // changes nothing. It has to be set between reading the header and starting the decompression.
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    const size_t stride = static_cast<size_t>(jpeg.output_width) * 4;
    rgba.resize(stride * jpeg.output_height);
    while (jpeg.output_scanline < jpeg.output_height) {
        // libjpeg advances output_scanline itself, so the row pointer is derived from it on each
        // pass. At 100 pixels wide, row 3 starts at byte 1200.
        JSAMPROW row = rgba.data() + stride * jpeg.output_scanline;
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    width = static_cast<int>(jpeg.output_width);
    height = static_cast<int>(jpeg.output_height);
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
    return true;
}

} // namespace

Image* Image::createWithImageFile(const std::string& path)
{
    auto* image = new Image();
    if (!image->initWithImageFile(path)) {
        // Not yet autoreleased, so a failed image is deleted directly; a successful one goes to
        // the caller through the autorelease pool.
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

bool Image::initWithImageFile(const std::string& path)
{
    std::vector<unsigned char> bytes = FileUtils::sharedFileUtils()->getDataFromFile(path);
    // An empty file and an unreadable one are treated alike.
    if (bytes.empty()) {
        log("Image: cannot read \"%s\"", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size(), path)) {
        log("Image: cannot decode \"%s\": %s", path.c_str(), SDL_GetError());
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
    // Refuses unknown formats and oversized pictures from the header alone. It also makes the
    // final JPEG branch below valid: whatever passed and is neither PNG nor WebP was recognised as
    // JPEG.
    if (!ImageHeader::readSize(data, size, width, height) || width > kMaxSide || height > kMaxSide) {
        SDL_SetError("not a PNG, JPEG or WebP picture of at most %d x %d pixels", kMaxSide, kMaxSide);
        return false;
    }
    std::vector<unsigned char> rgba;
    // The header said which; only the formats the game ships and downloads are decoded.
    const bool decoded = isPng(data, size)    ? decodePng(data, size, rgba, width, height)
                         : isWebp(data, size) ? decodeWebp(data, size, rgba, width, height)
                                              : decodeJpeg(data, size, rgba, width, height);
    if (!decoded)
        return false;
    // Reached only after a full decode, so a failure leaves the image's earlier pixels, size and
    // path as they were.
    pixels_.swap(rgba);
    width_ = width;
    height_ = height;
    premultiply(pixels_);
    sourcePath_ = sourcePath;
    return true;
}

bool Image::initWithRawData(const unsigned char* rgba, int width, int height, bool premultiplied)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    width_ = width;
    height_ = height;
    // These pixels have no file behind them; an older path would lead to decoding the wrong
    // picture again.
    sourcePath_.clear();
    // The caller must supply width x height x 4 bytes. The cast makes the whole product size_t, so
    // it is not computed in int.
    pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    if (!premultiplied)
        premultiply(pixels_);
    return true;
}

bool Image::savePng(const std::string& path, const unsigned char* rgba, int width, int height)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    // The first zero writes the samples as they are, without a conversion to 8 bits; the second, a
    // row stride of 0, means tightly packed rows.
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgba, 0, nullptr)) {
        SDL_SetError("%s", png.message);
        return false;
    }
    return true;
}

void Image::releaseThreadState()
{
    SDL_TLSCleanup();
}

} // namespace engine
