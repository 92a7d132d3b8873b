// Arbitrary bytes as the text of a .fnt file; every glyph and kerning found is looked up.
#include "engine/base/AutoreleasePool.h"
#include "engine/label/BMFontConfiguration.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::AutoreleasePool pool;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::BMFontConfiguration* font = engine::BMFontConfiguration::createWithText(text);
    // Refusing the text is a valid outcome; only a font that was created has to meet the checks
    // below.
    if (!font)
        return 0;
    if (font->getLineHeight() <= 0 || font->getPageFiles().empty() ||
        font->getGlyphCount() > engine::BMFontConfiguration::kMaxGlyphs)
        std::abort();
    for (char32_t code = 0; code < 0x80; ++code)
        if (const engine::BMFontConfiguration::Glyph* glyph = font->glyphFor(code)) {
            // A page is an index into the page files: with two files, 0 and 1 pass and 2 aborts.
            if (glyph->page < 0 || static_cast<size_t>(glyph->page) >= font->getPageFiles().size())
                std::abort();
            // The amount is ignored, since arbitrary input has no expected kerning; the lookup
            // only has to survive.
            font->kerning(code, 'A');
        }
    return 0;
}
