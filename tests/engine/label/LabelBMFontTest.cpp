#include "FontFixture.h"

#include "engine/label/LabelBMFont.h"

#include <string>
#include <vector>

namespace {

using engine::LabelBMFont;
using engine::TextAlignment;

class LabelBMFontTest : public FontFixture {};

// The left edges of the glyph quads, in drawing order, and their line (by top edge).
struct GlyphEdge {
    float left;
    float top;
};

// Takes the top-left corner of each quad. A space moves the pen without making a quad, so "A A"
// gives two entries.
std::vector<GlyphEdge> edges(const LabelBMFont* label)
{
    std::vector<GlyphEdge> out;
    for (const engine::Quad& quad : label->getGlyphQuads())
        out.push_back(GlyphEdge{quad.tl.x, quad.tl.y});
    return out;
}

TEST_F(LabelBMFontTest, LaysOutLinesAndSizes)
{
    struct Case {
        const char* name;
        std::string text;
        // With -1 the content is as wide as its longest line; otherwise the content takes this
        // width whatever the text needs.
        float width;
        LabelBMFont::Overflow overflow;
        TextAlignment alignment;
        engine::Size size;
        size_t lines;
        std::vector<float> lefts;
    };
    using O = LabelBMFont::Overflow;
    using A = TextAlignment;
    // At width 15, "A A" would need 7 + 4 + 7 = 18, so each A gets its own line. At 20, "A AB"
    // would need 24, so AB moves down whole. Cutting "AAA" at 15 drops the third A, which would
    // end at 21. Centring in 20 puts A at (20 - 7) / 2 = 6.5 and AB at 3.5, with B at 9.5; without
    // a width the longest line, 13, takes the place of 20.
    const Case cases[] = {
        {"kerned pair", "AB", -1, O::Wrap, A::Left, {13, 10}, 1, {0, 6}},
        {"space advances", "A A", -1, O::Wrap, A::Left, {18, 10}, 1, {0, 11}},
        {"two lines", "A\nAB", -1, O::Wrap, A::Left, {13, 20}, 2, {0, 0, 6}},
        {"trailing newline", "A\n", -1, O::Wrap, A::Left, {7, 20}, 2, {0}},
        {"empty", "", -1, O::Wrap, A::Left, {0, 0}, 0, {}},
        {"cut drops what passes", "AB", 10, O::Cut, A::Left, {10, 10}, 1, {0}},
        {"cut per line", "AAA\nA", 15, O::Cut, A::Left, {15, 20}, 2, {0, 7, 0}},
        {"cut of a first glyph too wide", "A", 3, O::Cut, A::Left, {3, 10}, 1, {}},
        {"wrap at the last space", "A A A", 15, O::Wrap, A::Left, {15, 30}, 3, {0, 0, 0}},
        {"wrap keeps a word that fits", "A AB", 20, O::Wrap, A::Left, {20, 20}, 2, {0, 0, 6}},
        {"wrap mid-word", "AAA", 10, O::Wrap, A::Left, {10, 30}, 3, {0, 0, 0}},
        {"centred lines", "A\nAB", 20, O::Wrap, A::Center, {20, 20}, 2, {6.5f, 3.5f, 9.5f}},
        {"right aligned", "A", 20, O::Wrap, A::Right, {20, 10}, 1, {13}},
        {"centred without width", "A\nAB", -1, O::Wrap, A::Center, {13, 20}, 2, {3, 0, 6}},
    };
    for (const Case& c : cases) {
        // Created empty and given its text last, so the text is laid out under the case's overflow
        // mode.
        LabelBMFont* label = LabelBMFont::create("", "test.fnt", c.width, c.alignment);
        ASSERT_NE(label, nullptr);
        label->setOverflow(c.overflow);
        label->setString(c.text);
        EXPECT_EQ(label->getContentSize(), c.size) << c.name;
        EXPECT_EQ(label->getLineCount(), c.lines) << c.name;
        std::vector<float> lefts;
        for (const GlyphEdge& edge : edges(label))
            lefts.push_back(edge.left);
        // Exact comparison works because the edges are whole or half numbers, which a float holds
        // without rounding.
        EXPECT_EQ(lefts, c.lefts) << c.name;
    }
}

TEST_F(LabelBMFontTest, GlyphsHangFromTheirLineTop)
{
    LabelBMFont* label = LabelBMFont::create("A\nB", "test.fnt");
    ASSERT_NE(label, nullptr);
    const std::vector<engine::Quad>& quads = label->getGlyphQuads();
    ASSERT_EQ(quads.size(), 2u);
    // Height 20: the first line's top is y 20, its glyph starts 1 lower and is 8 high.
    EXPECT_EQ(quads[0].tl.y, 19);
    EXPECT_EQ(quads[0].bl.y, 11);
    // The second line's top is 20 - 10 = 10, and its glyph also starts 1 lower.
    EXPECT_EQ(quads[1].tl.y, 9);
    // B sits at x 8 of the 32x16 page.
    EXPECT_FLOAT_EQ(quads[1].tl.u, 8.0f / 32.0f);
}

TEST_F(LabelBMFontTest, MissingCodePointsUseTheReplacementWhenSet)
{
    // Each text is an A followed by a code point the font lacks or by malformed UTF-8. Without a
    // replacement that part is dropped and only the A is drawn.
    const std::pair<const char*, std::string> texts[] = {
        {"two-byte letter", "A\xc3\xa9"},    {"four-byte symbol", "A\xf0\x9f\x98\x80"}, {"invalid byte", "A\xff"},
        {"truncated sequence", "A\xe2\x96"}, {"encoded surrogate", "A\xed\xa0\x80"},
    };
    for (const auto& [name, text] : texts) {
        LabelBMFont* label = LabelBMFont::create(text, "test.fnt");
        ASSERT_NE(label, nullptr);
        const size_t without = label->getGlyphQuads().size();
        EXPECT_EQ(without, 1u) << name;
        label->setReplacementCharacter(0x25A1);
        // At least 2, because the number of boxes for one malformed sequence is left open. The
        // last quad must be the box, at x 16 of the page.
        EXPECT_GE(label->getGlyphQuads().size(), 2u) << name;
        EXPECT_FLOAT_EQ(label->getGlyphQuads().back().tl.u, 16.0f / 32.0f) << name;
    }
    // The box itself, written in UTF-8, is a glyph of the font.
    LabelBMFont* box = LabelBMFont::create("\xe2\x96\xa1", "test.fnt");
    EXPECT_EQ(box->getGlyphQuads().size(), 1u);
}

TEST_F(LabelBMFontTest, ColourAndOpacityTintTheGlyphsPremultiplied)
{
    LabelBMFont* label = LabelBMFont::create("AB", "test.fnt");
    // Set before the text changes, so the quads built for "ABA" have to pick up the tint as well.
    label->setColor(engine::Color3B(255, 0, 100));
    label->setOpacity(128);
    label->setString("ABA");
    ASSERT_EQ(label->getGlyphQuads().size(), 3u);
    // Each channel is scaled by 128 / 255: 255 gives 128, 100 gives 50, and alpha stays 128.
    for (const engine::Quad& quad : label->getGlyphQuads())
        EXPECT_EQ(quad.tr.color, engine::Color4B(128, 0, 50, 128));
}

TEST_F(LabelBMFontTest, AMissingFontGivesNoLabel)
{
    EXPECT_EQ(LabelBMFont::create("A", "missing.fnt"), nullptr);
    EXPECT_EQ(LabelBMFont::create("A", ""), nullptr);
    writeFile("broken.fnt", "common lineHeight=0\n");
    EXPECT_EQ(LabelBMFont::create("A", "broken.fnt"), nullptr);

    // A label whose init failed still accepts text, and stays empty with a zero size.
    LabelBMFont label;
    EXPECT_FALSE(label.initWithString("A", "missing.fnt"));
    label.setString("AB");
    EXPECT_TRUE(label.getGlyphQuads().empty());
    EXPECT_EQ(label.getContentSize(), engine::Size());
}

TEST_F(LabelBMFontTest, LabelsOfOneFontShareOneParse)
{
    LabelBMFont* a = LabelBMFont::create("A", "test.fnt");
    // A later change to the file is not read again while the parse is cached.
    writeFile("test.fnt", "garbage");
    LabelBMFont* b = LabelBMFont::create("A", "test.fnt");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    engine::BMFontCache::sharedInstance().removeAll();
    // With the cache empty the garbage is read and refused, which shows that the second label came
    // from the cached parse.
    EXPECT_EQ(LabelBMFont::create("A", "test.fnt"), nullptr);
    // Labels keep their font alive past the cache.
    a->setString("AB");
    EXPECT_EQ(a->getGlyphQuads().size(), 2u);
}

} // namespace
