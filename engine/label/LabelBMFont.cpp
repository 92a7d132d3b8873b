/*
 * Lays out a text as textured quads, one for each visible glyph of a bitmap font, and submits them
 * to the renderer. initWithString() takes the font from the cache and loads its page textures;
 * setters that affect the layout store their value and run updateLayout() again. updateLayout()
 * decodes the text, splits it with breakLines(), places the glyphs and builds quads_ with
 * quadPages_ beside it, index for index. Colour and opacity changes go through updateColor() and
 * keep the layout. draw() only reads the finished quads.
 */
#include "engine/label/LabelBMFont.h"

#include "engine/label/BMFontCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine {

namespace {
constexpr char32_t kInvalidSequence = 0xFFFD;

// Malformed, overlong or surrogate sequences become U+FFFD, one per bad byte.
std::vector<char32_t> decodeUtf8(const std::string& text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char lead = p[i];
        // The lead byte's high bits give the length, 0 for a byte that cannot start a sequence. C3
        // A9: length 2, code 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + length <= n;
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (p[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length; C0 80 decodes to 0, below
        // 0x80, and so is refused as overlong.
        static const char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        out.push_back(valid ? code : kInvalidSequence);
        // A bad sequence moves on by one byte only, so a valid character right after it is still
        // found.
        i += valid ? length : 1;
    }
    return out;
}

std::string directoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // Keeps the slash, so a page name can be appended: "fonts/a.fnt" gives "fonts/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

LabelBMFont::LabelBMFont()
{
    anchorPoint_ = Vec2(0.5f, 0.5f);
    setShaderProgram(GLProgramCache::sharedInstance().programForKey(shader::kPositionTextureColor));
}

LabelBMFont::~LabelBMFont()
{
    for (Texture2D* page : pages_)
        page->release();
    if (configuration_)
        configuration_->release();
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile)
{
    return create(text, fntFile, kAutomaticWidth);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment, const Vec2& imageOffset)
{
    return createAutoreleasedWith<LabelBMFont>(
        [&](LabelBMFont* label) { return label->initWithString(text, fntFile, width, alignment, imageOffset); });
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment, const Vec2& imageOffset)
{
    BMFontConfiguration* configuration = BMFontCache::sharedInstance().configurationForFile(fntFile);
    for (Texture2D* page : pages_)
        page->release();
    pages_.clear();
    // Retained before the old one is released, so setting the same font again cannot free it in
    // between.
    if (configuration)
        configuration->retain();
    if (configuration_)
        configuration_->release();
    configuration_ = configuration;
    if (configuration_) {
        const std::string directory = directoryOf(FileUtils::sharedFileUtils()->fullPathForFilename(fntFile));
        // pages_ follows the order of the page files, so a glyph's page number indexes both.
        for (const std::string& file : configuration_->getPageFiles()) {
            Texture2D* page = TextureCache::sharedInstance().addImage(directory + file);
            page->retain();
            pages_.push_back(page);
        }
    }
    alignment_ = alignment;
    width_ = width;
    imageOffset_ = imageOffset;
    text_ = text;
    // Runs without a font too: the label is then emptied and the result is false.
    updateLayout();
    return configuration_ != nullptr;
}

void LabelBMFont::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    updateLayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    updateLayout();
}

void LabelBMFont::setWidth(float width)
{
    width_ = width;
    updateLayout();
}

void LabelBMFont::setOverflow(Overflow overflow)
{
    overflow_ = overflow;
    updateLayout();
}

void LabelBMFont::setReplacementCharacter(char32_t codePoint)
{
    replacement_ = codePoint;
    updateLayout();
}

void LabelBMFont::setOpacity(float opacity)
{
    Node::setOpacity(opacity);
    updateColor();
}

void LabelBMFont::setColor(const Color3B& color)
{
    Node::setColor(color);
    updateColor();
}

const BMFontConfiguration::Glyph* LabelBMFont::glyphFor(char32_t codePoint) const
{
    if (const BMFontConfiguration::Glyph* glyph = configuration_->glyphFor(codePoint))
        return glyph;
    // A replacement of 0 means none. configuration_ must not be null here; updateLayout() returns
    // early without a font.
    return replacement_ ? configuration_->glyphFor(replacement_) : nullptr;
}

// Each line is a range of code points; the newline and a space a line wraps at are left out.
std::vector<LabelBMFont::Line> LabelBMFont::breakLines(const std::vector<char32_t>& text) const
{
    std::vector<Line> lines;
    const bool fixed = width_ > 0;
    size_t i = 0;
    while (true) {
        const size_t begin = i;
        size_t end = text.size();
        // A value past text.size() means no further line. next equal to text.size() still starts
        // one, so "a\n" gives [0, 1) and the empty [2, 2).
        size_t next = text.size() + 1;
        size_t lastSpace = begin;
        float pen = 0;
        char32_t previous = 0;
        for (size_t j = begin; j < text.size(); ++j) {
            if (text[j] == '\n') {
                end = j;
                next = j + 1;
                break;
            }
            if (const BMFontConfiguration::Glyph* glyph = glyphFor(text[j])) {
                const float kerning = configuration_->kerning(previous, text[j]);
                // The glyph's visible right edge is measured, not its advance, so blank space
                // after the last glyph does not force a wrap.
                const float right = pen + kerning + glyph->xOffset + glyph->rect.size.width;
                // When wrapping, the first character of a line stays even if it is too wide;
                // otherwise the line would be empty and the loop would never move on.
                if (fixed && right > width_ && (overflow_ == Overflow::Cut || j > begin)) {
                    if (overflow_ == Overflow::Cut) {
                        end = j;
                        while (j < text.size() && text[j] != '\n')
                            ++j;
                        next = j < text.size() ? j + 1 : text.size() + 1;
                    } else {
                        // With glyph widths and advances of 10 and width_ 35, "ab cd" overflows at
                        // c (30 + 10 = 40): the line ends at the space, [0, 2), and the next
                        // starts at 3. Without a space to use, it ends before the overflowing
                        // glyph.
                        end = lastSpace > begin ? lastSpace : j;
                        next = end;
                        while (next < text.size() && text[next] == ' ')
                            ++next;
                    }
                    break;
                }
                pen += kerning + glyph->xAdvance;
                previous = text[j];
            }
            // A wrapped line ends before the first space of the run it breaks at.
            if (text[j] == ' ' && (j == begin || text[j - 1] != ' '))
                lastSpace = j;
        }
        lines.push_back(Line{begin, end});
        if (next > text.size())
            break;
        i = next;
    }
    return lines;
}

void LabelBMFont::updateLayout()
{
    quads_.clear();
    quadPages_.clear();
    lineCount_ = 0;
    if (!configuration_) {
        setContentSize(Size());
        return;
    }
    const std::vector<char32_t> text = decodeUtf8(text_);
    // breakLines() gives one line even for no text, so an empty label needs this case to have zero
    // height.
    const std::vector<Line> lines = text.empty() ? std::vector<Line>() : breakLines(text);
    lineCount_ = lines.size();
    const float lineHeight = configuration_->getLineHeight();

    // Pen positions first: the content width (and so the alignment) needs the widest line.
    struct Placed {
        const BMFontConfiguration::Glyph* glyph;
        float x;
        size_t line;
    };
    std::vector<Placed> placed;
    std::vector<float> lineWidths;
    for (size_t l = 0; l < lines.size(); ++l) {
        float pen = 0;
        char32_t previous = 0;
        for (size_t j = lines[l].begin; j < lines[l].end; ++j) {
            const BMFontConfiguration::Glyph* glyph = glyphFor(text[j]);
            // A character without a glyph takes no room and does not break the kerning pair around
            // it.
            if (!glyph)
                continue;
            pen += configuration_->kerning(previous, text[j]);
            placed.push_back(Placed{glyph, pen, l});
            pen += glyph->xAdvance;
            previous = text[j];
        }
        lineWidths.push_back(pen);
    }
    const float widest = lineWidths.empty() ? 0.0f : *std::max_element(lineWidths.begin(), lineWidths.end());
    const float contentWidth = width_ > 0 ? width_ : widest;
    const float contentHeight = lineHeight * static_cast<float>(lines.size());
    setContentSize(Size(contentWidth, contentHeight));

    for (const Placed& p : placed) {
        const BMFontConfiguration::Glyph& glyph = *p.glyph;
        if (glyph.rect.size.width <= 0 || glyph.rect.size.height <= 0)
            continue;
        // A line of 60 in a width of 100 has a slack of 40: centred text moves by 20,
        // right-aligned by 40.
        const float slack = contentWidth - lineWidths[p.line];
        const float shift = alignment_ == TextAlignment::Center  ? slack * 0.5f
                            : alignment_ == TextAlignment::Right ? slack
                                                                 : 0.0f;
        const float left = p.x + shift + glyph.xOffset;
        const float top = contentHeight - lineHeight * static_cast<float>(p.line) - glyph.yOffset;
        Quad quad;
        quad.bl.x = quad.tl.x = left;
        quad.br.x = quad.tr.x = left + glyph.rect.size.width;
        quad.tl.y = quad.tr.y = top;
        quad.bl.y = quad.br.y = top - glyph.rect.size.height;
        Texture2D* page = pages_[static_cast<size_t>(glyph.page)];
        // At least 1, so a texture without a size does not cause a division by zero.
        const float pageWidth = static_cast<float>(std::max(1, page->getPixelsWide()));
        const float pageHeight = static_cast<float>(std::max(1, page->getPixelsHigh()));
        // imageOffset_ shifts the font's rectangles within the texture. x 64 and width 32 on a
        // 256-pixel page, with no offset, give u from 0.25 to 0.375.
        const float u0 = (glyph.rect.origin.x + imageOffset_.x) / pageWidth;
        const float v0 = (glyph.rect.origin.y + imageOffset_.y) / pageHeight;
        const float u1 = u0 + glyph.rect.size.width / pageWidth;
        const float v1 = v0 + glyph.rect.size.height / pageHeight;
        quad.tl.u = quad.bl.u = u0;
        quad.tr.u = quad.br.u = u1;
        quad.tl.v = quad.tr.v = v0;
        quad.bl.v = quad.br.v = v1;
        quads_.push_back(quad);
        quadPages_.push_back(glyph.page);
    }
    updateColor();
}

void LabelBMFont::updateColor()
{
    const Color4B color = premultipliedColor(color_, opacity_);
    for (Quad& quad : quads_)
        quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
}

void LabelBMFont::draw()
{
    Renderer& renderer = Renderer::sharedInstance();
    // One run per stretch of glyphs on the same page; a one-page font is one run.
    for (size_t first = 0; first < quads_.size();) {
        // Runs keep the glyph order: pages 0, 0, 1, 0 give three submissions, [0, 2), [2, 3) and
        // [3, 4).
        size_t last = first + 1;
        while (last < quads_.size() && quadPages_[last] == quadPages_[first])
            ++last;
        Texture2D* page = pages_[static_cast<size_t>(quadPages_[first])];
        renderer.submitQuadsInNodeSpace(&quads_[first], last - first, page->getName(), blendFunc_, shaderProgram_);
        first = last;
    }
}

} // namespace engine
