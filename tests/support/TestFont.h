#pragma once

#include "engine/math/Color.h"
#include "engine/render/Image.h"

#include <string>
#include <vector>

// A small bitmap font for tests: line height 10; 'A' and 'B' 6x8 glyphs advancing 7 (the pair
// A-B kerned by -1), a space advancing 4, and a box glyph U+25A1. Its page "test_0.png" is 32x16
// with A red, B green and the box blue (each glyph starting one row below its line's top).
namespace test_font {

inline constexpr const char* kFnt =
    "info face=\"Test\" size=10 bold=0 italic=0 charset=\"\" unicode=1\n"
    "common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"test_0.png\"\n"
    "chars count=4\n"
    "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=7 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=7 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
    "char id=9633 x=16 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=7 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-1\n";

inline constexpr int kPageWidth = 32;
inline constexpr int kPageHeight = 16;

inline engine::Color4B pagePixel(int x, int y)
{
    if (y >= 8)
        return engine::Color4B(0, 0, 0, 0);
    if (x < 6)
        return engine::Color4B(255, 0, 0, 255);
    if (x >= 8 && x < 14)
        return engine::Color4B(0, 255, 0, 255);
    if (x >= 16 && x < 22)
        return engine::Color4B(0, 0, 255, 255);
    return engine::Color4B(0, 0, 0, 0);
}

// Writes the page as a PNG; false when it cannot.
inline bool writePage(const std::string& path)
{
    std::vector<unsigned char> rgba;
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = 0; x < kPageWidth; ++x) {
            const engine::Color4B c = pagePixel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return engine::Image::savePng(path, rgba.data(), kPageWidth, kPageHeight);
}

} // namespace test_font
