/*
 * Reads a picture's width and height from its first bytes without decoding any pixels. readSize()
 * tries PNG, JPEG and WebP in turn, and each reader checks its signature and the available length
 * before touching a field. Success means only that a size was found, not that the rest of the
 * picture is intact. On failure width and height are left unchanged.
 */
#include "engine/render/ImageHeader.h"

#include <cstring>

namespace engine {

namespace {

unsigned bigEndian16(const unsigned char* p)
{
    return (unsigned(p[0]) << 8) | p[1];
}
unsigned long bigEndian32(const unsigned char* p)
{
    return (bigEndian16(p) << 16) | bigEndian16(p + 2);
}
unsigned littleEndian16(const unsigned char* p)
{
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}
unsigned long littleEndian24(const unsigned char* p)
{
    return littleEndian16(p) | (unsigned long)p[2] << 16;
}
unsigned long littleEndian32(const unsigned char* p)
{
    // The cast comes before the shift because a byte of 0x80 or more, promoted to int, would not
    // fit after moving up 24 bits.
    return littleEndian24(p) | (unsigned long)p[3] << 24;
}

bool startsWith(const unsigned char* data, size_t size, size_t offset, const char* text)
{
    const size_t length = std::strlen(text);
    return size >= offset + length && std::memcmp(data + offset, text, length) == 0;
}

// Values above the int range count as too large, never as negative.
void setSize(unsigned long w, unsigned long h, int& width, int& height)
{
    constexpr unsigned long kLimit = 0x7fffffff;
    width = static_cast<int>(w > kLimit ? kLimit : w);
    height = static_cast<int>(h > kLimit ? kLimit : h);
}

} // namespace

bool ImageHeader::readSize(const unsigned char* data, size_t size, int& width, int& height)
{
    return data != nullptr && (readPngSize(data, size, width, height) || readJpegSize(data, size, width, height) ||
                               readWebpSize(data, size, width, height));
}

bool ImageHeader::readPngSize(const unsigned char* data, size_t size, int& width, int& height)
{
    // The signature, then the IHDR chunk: length, type, width, height.
    if (!startsWith(data, size, 0, "\x89PNG\r\n\x1a\n") || !startsWith(data, size, 12, "IHDR") || size < 24)
        return false;
    setSize(bigEndian32(data + 16), bigEndian32(data + 20), width, height);
    return true;
}

bool ImageHeader::readJpegSize(const unsigned char* data, size_t size, int& width, int& height)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    // Segments follow one another up to the frame header (any SOF but DHT, JPG and DAC).
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return false;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {
            // A marker may be preceded by extra 0xFF fill bytes; step over one and look again.
            ++at;
            continue;
        }
        const size_t length = bigEndian16(data + at + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Height sits at offset 5 and width at 7, so nine bytes must be present. The length
            // counts itself, the precision byte and both sizes: 2 + 1 + 2 + 2 = 7.
            if (at + 9 > size || length < 7)
                return false;
            setSize(bigEndian16(data + at + 7), bigEndian16(data + at + 5), width, height);
            return true;
        }
        // After the end marker or the start of scan data no frame header can be expected, and a
        // length below 2 would not even cover its own field.
        if (marker == 0xD9 || marker == 0xDA || length < 2)
            return false;
        // The length excludes the two marker bytes: a segment at 2 with length 16 puts the next
        // one at 20.
        at += 2 + length;
    }
    return false;
}

bool ImageHeader::readWebpSize(const unsigned char* data, size_t size, int& width, int& height)
{
    if (!startsWith(data, size, 0, "RIFF") || !startsWith(data, size, 8, "WEBP"))
        return false;
    // The extended header stores the canvas size minus one, in 24 bits each.
    if (startsWith(data, size, 12, "VP8X") && size >= 30) {
        setSize(littleEndian24(data + 24) + 1, littleEndian24(data + 27) + 1, width, height);
        return true;
    }
    if (startsWith(data, size, 12, "VP8L") && size >= 25 && data[20] == 0x2F) {
        // Two 14-bit fields, each minus one: bytes FF C1 3F 00 give 0x3FC1FF, which is 511 and
        // 255, so 512 x 256.
        const unsigned long bits = littleEndian32(data + 21);
        setSize((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1, width, height);
        return true;
    }
    // A lossy key frame: three bytes of frame tag, the start code, then the sizes.
    if (startsWith(data, size, 12, "VP8 ") && size >= 30 && startsWith(data, size, 23, "\x9d\x01\x2a")) {
        // The top two bits of each field are a scaling hint, so only the lower 14 are kept.
        setSize(littleEndian16(data + 26) & 0x3FFF, littleEndian16(data + 28) & 0x3FFF, width, height);
        return true;
    }
    return false;
}

} // namespace engine
