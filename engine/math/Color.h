/*
 * Holds the colour and blend values that nodes pass to the renderer. Byte colours default to
 * opaque white, and float ones to 1 in each channel. A blend function has to match how the colour
 * was prepared: premultipliedColor goes with premultiplied(), and an unscaled colour with
 * straightAlpha().
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
};

// The vertex colour of premultiplied drawing: the tint scaled by the opacity, which is the alpha.
constexpr Color4B premultipliedColor(const Color3B& color, int opacity)
{
    // Adding 127 before the division rounds to the nearest value instead of down: 200 at opacity
    // 128 is 25727 / 255 = 100, and 255 at 255 stays 255. Opacity has to be within 0 to 255, since
    // the casts to a byte would wrap anything else.
    auto scale = [opacity](uint8_t c) { return static_cast<uint8_t>((c * opacity + 127) / 255); };
    return Color4B(scale(color.r), scale(color.g), scale(color.b), static_cast<uint8_t>(opacity));
}

// GL blend factors, kept as plain numbers so the headless core needs no GL header.
struct BlendFunc {
    static constexpr unsigned ZERO = 0;
    static constexpr unsigned ONE = 1;
    static constexpr unsigned SRC_ALPHA = 0x0302;
    static constexpr unsigned ONE_MINUS_SRC_ALPHA = 0x0303;
    static constexpr unsigned DST_ALPHA = 0x0304;

    unsigned src = ONE;
    unsigned dst = ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static constexpr BlendFunc premultiplied() { return {ONE, ONE_MINUS_SRC_ALPHA}; }
    // The blend itself multiplies by alpha here, so a premultiplied colour would be darkened
    // twice.
    static constexpr BlendFunc straightAlpha() { return {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}; }
};

} // namespace engine
