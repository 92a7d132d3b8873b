#pragma once

#include "engine/label/LabelBMFont.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Node.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// What a player reads on a screen: the texts drawn below a node, each with the box its glyphs
// cover in world space. Layout tests ask that texts stay inside their panel and clear of each
// other.
namespace layout {

struct Text {
    std::string text;
    engine::Rect box;
};

inline void collectTexts(const engine::Node* node, std::vector<Text>& texts)
{
    if (!node->isVisible()) {
        return;
    }
    if (auto* label = dynamic_cast<const engine::LabelBMFont*>(node)) {
        // A wide run of blanks is a slot another label fills: the words either side are
        // separate texts.
        const engine::AffineTransform toWorld = label->nodeToWorldTransform();
        bool any = false;
        engine::Rect ink;
        float lastRight = 0.0f;
        auto flush = [&] {
            if (any && ink.size.width > 0.5f && ink.size.height > 0.5f) {
                texts.push_back({label->getString(), ink});
            }
            any = false;
        };
        for (const engine::Quad& quad : label->getGlyphQuads()) {
            const engine::Rect glyph(quad.bl.x, quad.bl.y, quad.tr.x - quad.bl.x, quad.tr.y - quad.bl.y);
            if (glyph.size.width <= 0.0f || glyph.size.height <= 0.0f) {
                continue;
            }
            if (any && glyph.getMinX() - lastRight > 1.5f * glyph.size.height) {
                flush();
            }
            lastRight = glyph.getMaxX();
            const engine::Rect world = toWorld.apply(glyph);
            ink = any ? ink.unionWithRect(world) : world;
            any = true;
        }
        flush();
    }
    for (const engine::Node* child : node->getChildren()) {
        collectTexts(child, texts);
    }
}

inline std::vector<Text> visibleTexts(const engine::Node* root)
{
    std::vector<Text> texts;
    collectTexts(root, texts);
    return texts;
}

// The node's own box in world space.
inline engine::Rect worldBox(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return node->nodeToWorldTransform().apply(engine::Rect(0.0f, 0.0f, size.width, size.height));
}

inline engine::Rect inset(const engine::Rect& r, float by)
{
    return engine::Rect(r.origin.x + by, r.origin.y + by, r.size.width - 2 * by, r.size.height - 2 * by);
}

// "" when every text lies inside `frame` and no two texts overlap by more than `slack` points in
// both directions; otherwise one line per fault.
inline std::string faults(const std::vector<Text>& texts, const engine::Rect& frame, float slack = 1.0f)
{
    std::ostringstream out;
    auto describe = [](const engine::Rect& r) {
        std::ostringstream s;
        s << "[" << r.getMinX() << ".." << r.getMaxX() << " x " << r.getMinY() << ".." << r.getMaxY() << "]";
        return s.str();
    };
    for (const Text& t : texts) {
        if (t.box.getMinX() < frame.getMinX() - slack || t.box.getMaxX() > frame.getMaxX() + slack ||
            t.box.getMinY() < frame.getMinY() - slack || t.box.getMaxY() > frame.getMaxY() + slack) {
            out << "\"" << t.text << "\" " << describe(t.box) << " leaves " << describe(frame) << "\n";
        }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const engine::Rect& a = texts[i].box;
            const engine::Rect& b = texts[j].box;
            const float dx = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
            const float dy = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
            if (dx > slack && dy > slack) {
                out << "\"" << texts[i].text << "\" " << describe(a) << " overlaps \"" << texts[j].text << "\" "
                    << describe(b) << "\n";
            }
        }
    }
    return out.str();
}

inline std::string faults(const engine::Node* root, const engine::Rect& frame, float slack = 1.0f)
{
    return faults(visibleTexts(root), frame, slack);
}

} // namespace layout
