#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One parsed AngelCode text .fnt: the common line metrics, the page file names and the glyphs.
// Parsing never fails on a malformed line: it is skipped. Values outside sane ranges (negative
// sizes, code points past U+10FFFF, page ids past the page count, counts past the limits below)
// are refused before anything is allocated for them.
class BMFontConfiguration : public Ref {
public:
    struct Glyph {
        Rect rect;         // in the page's pixels, top-left origin
        float xOffset = 0; // from the pen to the glyph's left edge
        float yOffset = 0; // from the line's top down to the glyph's top edge
        float xAdvance = 0;
        int page = 0;
    };

    static constexpr size_t kMaxGlyphs = 65536;
    static constexpr size_t kMaxPages = 16;
    static constexpr size_t kMaxKernings = 262144;
    static constexpr size_t kMaxLineLength = 4096;
    static constexpr int kMaxCoordinate = 16384;

    // Null when the text holds no "common" line with a positive lineHeight, no page, or no char.
    static BMFontConfiguration* createWithText(const std::string& text);

    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    // Page file names by page id, as the file gives them (relative to the .fnt's directory).
    const std::vector<std::string>& getPageFiles() const { return pageFiles_; }
    // Null when the font has no glyph for the code point.
    const Glyph* glyphFor(char32_t codePoint) const;
    float kerning(char32_t first, char32_t second) const;
    size_t getGlyphCount() const { return glyphs_.size(); }

private:
    bool parse(const std::string& text);
    void parseLine(const std::string& line);

    float lineHeight_ = 0;
    float base_ = 0;
    size_t pageCount_ = 0;
    size_t skippedLines_ = 0;
    std::vector<std::string> pageFiles_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kernings_;
};

} // namespace engine
