/*
 * Turns the text of a .fnt file into line metrics, page names, glyphs and kerning pairs that are
 * looked up by code point. createWithText() runs parse(), which cuts the text into lines;
 * parseLine() has tokenize() split each one and stores what passes the range checks of
 * FntLine::integer(). Since lines may come in different orders, parse() checks glyph pages and
 * required parts only after the last line. The object is returned autoreleased, so a caller that
 * keeps it must retain it.
 */
#include "engine/label/BMFontConfiguration.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace engine {

namespace {
constexpr long kMaxCodePoint = 0x10FFFF;

// "tag key=value key="quoted value" ..." split into its tag and pairs.
struct FntLine {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> pairs;

    const std::string* find(const char* key) const
    {
        // The first of several equal keys wins.
        for (const auto& pair : pairs)
            if (pair.first == key)
                return &pair.second;
        return nullptr;
    }
    // False when the key is missing, not a whole number, or outside [low, high].
    bool integer(const char* key, long low, long high, long* out) const
    {
        const std::string* text = find(key);
        if (!text || text->empty())
            return false;
        errno = 0;
        char* end = nullptr;
        long value = std::strtol(text->c_str(), &end, 10);
        // strtol reports overflow through errno and stops at the first character that is not part
        // of the number: "12px" leaves end at 'p' and is refused.
        if (errno != 0 || *end != '\0' || value < low || value > high)
            return false;
        *out = value;
        return true;
    }
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

FntLine tokenize(const std::string& line)
{
    FntLine result;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n && isSpace(line[i]))
        ++i;
    while (i < n && !isSpace(line[i]))
        result.tag += line[i++];
    // Each pass reads one key and its value: id=65 file="a b.png" gives (id, 65) and (file, a
    // b.png). A key without '=' gets an empty value, and a value without a key is dropped.
    while (i < n) {
        while (i < n && isSpace(line[i]))
            ++i;
        std::string key;
        while (i < n && !isSpace(line[i]) && line[i] != '=')
            key += line[i++];
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                size_t close = line.find('"', i + 1);
                // Without a closing quote the value runs to the end of the line; i then becomes n
                // + 1, which still ends the loops.
                if (close == std::string::npos)
                    close = n;
                value = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                while (i < n && !isSpace(line[i]))
                    value += line[i++];
            }
        }
        if (!key.empty())
            result.pairs.emplace_back(std::move(key), std::move(value));
    }
    return result;
}

uint64_t kerningKey(char32_t first, char32_t second)
{
    // first fills the upper 32 bits and second the lower, so no two pairs collide and the order
    // counts: (65, 86) is not (86, 65).
    return (static_cast<uint64_t>(first) << 32) | second;
}
} // namespace

BMFontConfiguration* BMFontConfiguration::createWithText(const std::string& text)
{
    auto* configuration = new BMFontConfiguration();
    if (!configuration->parse(text)) {
        // Nothing else holds the object yet, so it is deleted directly; autorelease() comes only
        // after success.
        delete configuration;
        return nullptr;
    }
    configuration->autorelease();
    return configuration;
}

bool BMFontConfiguration::parse(const std::string& text)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // An overlong line is no font's; skipping it keeps the tokens small.
        if (end - start <= kMaxLineLength)
            parseLine(text.substr(start, end - start));
        start = end + 1;
    }
    if (skippedLines_ > 0)
        log("BMFontConfiguration: skipped %zu malformed char lines", skippedLines_);
    // A char line may come before the common line that limits the pages.
    for (auto it = glyphs_.begin(); it != glyphs_.end();)
        it = static_cast<size_t>(it->second.page) < pageFiles_.size() ? std::next(it) : glyphs_.erase(it);
    // Glyphs whose page has no slot are gone by now, so a glyph's page is a valid index into
    // pageFiles_: with one file, a glyph on page 1 is erased because 1 < 1 is false. A font left
    // without glyphs is refused.
    if (lineHeight_ <= 0 || pageFiles_.empty() || glyphs_.empty())
        return false;
    // Page ids 0 and 2 without 1 leave an empty name in slot 1, which refuses the font.
    for (const std::string& file : pageFiles_)
        if (file.empty())
            return false;
    return true;
}

void BMFontConfiguration::parseLine(const std::string& line)
{
    const FntLine fnt = tokenize(line);
    long value = 0;
    if (fnt.tag == "common") {
        if (fnt.integer("lineHeight", 1, kMaxCoordinate, &value))
            lineHeight_ = static_cast<float>(value);
        if (fnt.integer("base", 0, kMaxCoordinate, &value))
            base_ = static_cast<float>(value);
        // The first accepted count stays; 0 means none has been read yet, and kMaxPages is the
        // limit until then.
        if (pageCount_ == 0 && fnt.integer("pages", 1, kMaxPages, &value))
            pageCount_ = static_cast<size_t>(value);
    } else if (fnt.tag == "page") {
        const std::string* file = fnt.find("file");
        const size_t limit = pageCount_ ? pageCount_ : kMaxPages;
        if (!file || !fnt.integer("id", 0, static_cast<long>(limit) - 1, &value))
            return;
        if (pageFiles_.size() <= static_cast<size_t>(value))
            pageFiles_.resize(static_cast<size_t>(value) + 1);
        pageFiles_[static_cast<size_t>(value)] = *file;
    } else if (fnt.tag == "char") {
        long id, x, y, width, height, xOffset, yOffset, xAdvance;
        long page = 0;
        const long pages = static_cast<long>(pageCount_ ? pageCount_ : kMaxPages);
        // The checks run before glyphs_ is touched, so a bad line leaves no half-filled glyph.
        // Only page may be missing, and it is then 0.
        if (!fnt.integer("id", 0, kMaxCodePoint, &id) || !fnt.integer("x", 0, kMaxCoordinate, &x) ||
            !fnt.integer("y", 0, kMaxCoordinate, &y) || !fnt.integer("width", 0, kMaxCoordinate, &width) ||
            !fnt.integer("height", 0, kMaxCoordinate, &height) ||
            !fnt.integer("xoffset", -kMaxCoordinate, kMaxCoordinate, &xOffset) ||
            !fnt.integer("yoffset", -kMaxCoordinate, kMaxCoordinate, &yOffset) ||
            !fnt.integer("xadvance", -kMaxCoordinate, kMaxCoordinate, &xAdvance) ||
            (fnt.find("page") && !fnt.integer("page", 0, pages - 1, &page))) {
            ++skippedLines_;
            return;
        }
        const auto codePoint = static_cast<char32_t>(id);
        // A full table takes no new code points, but a repeated one still overwrites its glyph.
        if (glyphs_.size() >= kMaxGlyphs && glyphs_.count(codePoint) == 0)
            return;
        Glyph& glyph = glyphs_[codePoint];
        glyph.rect =
            Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
        glyph.xOffset = static_cast<float>(xOffset);
        glyph.yOffset = static_cast<float>(yOffset);
        glyph.xAdvance = static_cast<float>(xAdvance);
        glyph.page = static_cast<int>(page);
    } else if (fnt.tag == "kerning") {
        long first, second, amount;
        if (!fnt.integer("first", 0, kMaxCodePoint, &first) || !fnt.integer("second", 0, kMaxCodePoint, &second) ||
            !fnt.integer("amount", -kMaxCoordinate, kMaxCoordinate, &amount))
            return;
        const uint64_t key = kerningKey(static_cast<char32_t>(first), static_cast<char32_t>(second));
        if (kernings_.size() >= kMaxKernings && kernings_.count(key) == 0)
            return;
        kernings_[key] = static_cast<float>(amount);
    }
}

const BMFontConfiguration::Glyph* BMFontConfiguration::glyphFor(char32_t codePoint) const
{
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(char32_t first, char32_t second) const
{
    if (kernings_.empty())
        return 0;
    auto it = kernings_.find(kerningKey(first, second));
    // A pair the font does not list is spaced by the advance alone.
    return it == kernings_.end() ? 0 : it->second;
}

} // namespace engine
