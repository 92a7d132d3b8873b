/*
 * Feeds small font descriptions to the BMFont parser as in-memory text and checks what it keeps,
 * skips and refuses. The tests separate two kinds of failure: a text without a usable common line,
 * page or glyph gives a null font, while one bad line costs only itself. Fonts come back as raw
 * pointers that the tests do not release, with the fixture's autorelease pool standing behind
 * them.
 */
#include "engine/label/BMFontConfiguration.h"

#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::BMFontConfiguration;

// Ends with a newline so a glyph line can follow directly. It holds no glyph, so on its own it is
// refused.
const std::string kHeader = "common lineHeight=12 base=9 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"p.png\"\n";

class BMFontConfigurationTest : public ::testing::Test {
protected:
    engine::AutoreleasePool pool_;
};

TEST_F(BMFontConfigurationTest, ReadsMetricsGlyphsAndKerning)
{
    // Mixes CRLF and LF endings, puts a space inside a quoted value and leaves the page out of the
    // second glyph. Id 9633 is 0x25A1.
    BMFontConfiguration* font = BMFontConfiguration::createWithText(
        "info face=\"A b\" size=12\r\n" + kHeader +
        "char id=65 x=1 y=2 width=3 height=4 xoffset=-1 yoffset=5 xadvance=6 page=0\r\n"
        "char id=9633 x=10 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=5\n"
        "kerning first=65 second=9633 amount=-2\n");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getLineHeight(), 12);
    EXPECT_EQ(font->getBase(), 9);
    ASSERT_EQ(font->getPageFiles().size(), 1u);
    EXPECT_EQ(font->getPageFiles()[0], "p.png");
    const BMFontConfiguration::Glyph* a = font->glyphFor('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, engine::Rect(1, 2, 3, 4));
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 5);
    EXPECT_EQ(a->xAdvance, 6);
    EXPECT_NE(font->glyphFor(0x25A1), nullptr);
    EXPECT_EQ(font->glyphFor('B'), nullptr);
    EXPECT_EQ(font->kerning('A', 0x25A1), -2);
    // Kerning belongs to the ordered pair: it is given for 65 then 9633, so the reverse order gets
    // 0.
    EXPECT_EQ(font->kerning(0x25A1, 'A'), 0);
}

TEST_F(BMFontConfigurationTest, UnusableFontsAreRefused)
{
    const std::string glyph = "char id=65 x=0 y=0 width=3 height=4 xoffset=0 yoffset=0 xadvance=4\n";
    // The noise needs its explicit length of 7, since its leading zero byte would otherwise make
    // it a second empty text. Page ids start at 0, so id 1 is out of range with pages=1, and with
    // pages=2 it leaves page 0 without a file.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"binary noise", std::string("\x00\xff\x01=\"\n\n", 7)},
        {"no common line", "page id=0 file=\"p.png\"\n" + glyph},
        {"zero line height", "common lineHeight=0 base=0\npage id=0 file=\"p.png\"\n" + glyph},
        {"line height not a number", "common lineHeight=1e9 base=0\npage id=0 file=\"p.png\"\n" + glyph},
        {"no page", "common lineHeight=10 base=8 pages=1\n" + glyph},
        {"page id past the count", "common lineHeight=10 pages=1\npage id=1 file=\"p.png\"\n" + glyph},
        {"a page left unnamed", "common lineHeight=10 pages=2\npage id=1 file=\"p.png\"\n" + glyph},
        {"no glyph", kHeader},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(BMFontConfiguration::createWithText(text), nullptr) << name;
}

TEST_F(BMFontConfigurationTest, MalformedLinesAreSkippedAndTheRestKept)
{
    // Id 1114112 is 0x110000, one past the last Unicode code point. The other glyph lines use 66,
    // the letter B, so a line wrongly kept shows up in the lookup below.
    const char* bad[] = {
        "char id=-1 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1",
        "char id=1114112 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1",
        "char id=66 x=0 y=0 width=-5 height=1 xoffset=0 yoffset=0 xadvance=1",
        "char id=66 x=abc y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1",
        "char id=66 x=99999999999999999999 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1",
        "char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=3",
        "char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0",
        "char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=",
        "kerning first=65 second=65",
    };
    // The good glyph comes after the bad line, so a count of 1 shows that parsing went on. The
    // huge declared count is not matched by the lines and must not matter.
    for (const char* line : bad) {
        BMFontConfiguration* font =
            BMFontConfiguration::createWithText(kHeader + "chars count=999999999\n" + line + "\n" +
                                                "char id=65 x=0 y=0 width=3 height=4 xoffset=0 yoffset=0 xadvance=4\n");
        ASSERT_NE(font, nullptr) << line;
        EXPECT_EQ(font->getGlyphCount(), 1u) << line;
        EXPECT_EQ(font->glyphFor('B'), nullptr) << line;
        EXPECT_EQ(font->kerning('A', 'A'), 0) << line;
    }
}

TEST_F(BMFontConfigurationTest, OverlongLinesAndUnterminatedQuotesDoNotBreakParsing)
{
    // The prefix alone pushes this line past the limit by 11 characters. The page's open quote
    // ends with its line, and the last glyph line has no newline, so the end of the text must
    // close it.
    const std::string longLine = "char id=66 " + std::string(BMFontConfiguration::kMaxLineLength, 'x') + "\n";
    BMFontConfiguration* font =
        BMFontConfiguration::createWithText("common lineHeight=10 pages=1\npage id=0 file=\"p.png\n" + longLine +
                                            "char id=65 x=0 y=0 width=3 height=4 xoffset=0 yoffset=0 xadvance=4");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getPageFiles()[0], "p.png");
    EXPECT_EQ(font->getGlyphCount(), 1u);
}

} // namespace
