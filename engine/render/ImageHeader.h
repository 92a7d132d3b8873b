#pragma once

#include <cstddef>

namespace engine {

// The size a PNG, JPEG or WebP picture declares in its header, read before it is decoded, so a
// small file that declares a huge picture is refused before memory is taken for it.
class ImageHeader {
public:
    // False when the bytes hold none of the three formats or their header is cut short.
    static bool readSize(const unsigned char* data, size_t size, int& width, int& height);

private:
    static bool readPngSize(const unsigned char* data, size_t size, int& width, int& height);
    static bool readJpegSize(const unsigned char* data, size_t size, int& width, int& height);
    static bool readWebpSize(const unsigned char* data, size_t size, int& width, int& height);
};

} // namespace engine
