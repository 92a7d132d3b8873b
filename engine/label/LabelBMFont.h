#pragma once

#include "engine/label/BMFontConfiguration.h"
#include "engine/label/TextAlignment.h"
#include "engine/nodes/Node.h"
#include "engine/render/Quad.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Text in a bitmap font (.fnt with PNG pages). The string is UTF-8. Without a fixed width the
// content size is the widest line x (lines x lineHeight); with one, the width is the fixed
// width (in the label's own unscaled points) and lines either wrap (at the last space, or
// mid-word when one word is too long) or are cut (every glyph whose right edge would pass the
// width is dropped). A code point the font lacks draws the replacement character when one is
// set and the font has it, else nothing. The label's colour and opacity tint its glyphs, and
// nothing else. The anchor defaults to the centre.
class LabelBMFont : public Node {
public:
    enum class Overflow { Wrap, Cut };
    static constexpr float kAutomaticWidth = -1.0f;

    LabelBMFont();
    ~LabelBMFont() override;

    // Null (and a log line) when the font is missing or unusable.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextAlignment alignment = TextAlignment::Left, const Vec2& imageOffset = Vec2());
    // False on a missing font, leaving a usable label that draws nothing.
    bool initWithString(const std::string& text, const std::string& fntFile, float width = kAutomaticWidth,
                        TextAlignment alignment = TextAlignment::Left, const Vec2& imageOffset = Vec2());

    // Lays the text out at once, so the content size is current when this returns.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    // A width <= 0 (kAutomaticWidth) means none.
    void setWidth(float width);
    float getWidth() const { return width_; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return overflow_; }
    // 0 means none; U+25A1 is the usual choice.
    void setReplacementCharacter(char32_t codePoint);
    char32_t getReplacementCharacter() const { return replacement_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setOpacity(float opacity) override;
    void setColor(const Color3B& color) override;

    size_t getLineCount() const { return lineCount_; }
    // The glyph quads in node space, in drawing order.
    const std::vector<Quad>& getGlyphQuads() const { return quads_; }

    void draw() override;

private:
    struct Line {
        size_t begin;
        size_t end;
    };
    void updateLayout();
    // The glyph drawn for a code point: its own, the replacement, or null.
    const BMFontConfiguration::Glyph* glyphFor(char32_t codePoint) const;
    std::vector<Line> breakLines(const std::vector<char32_t>& text) const;
    void updateColor();

    BMFontConfiguration* configuration_ = nullptr;
    std::vector<Texture2D*> pages_;
    std::string text_;
    TextAlignment alignment_ = TextAlignment::Left;
    Overflow overflow_ = Overflow::Wrap;
    float width_ = kAutomaticWidth;
    Vec2 imageOffset_;
    char32_t replacement_ = 0;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
    size_t lineCount_ = 0;
    std::vector<Quad> quads_;
    std::vector<int> quadPages_;
};

} // namespace engine
