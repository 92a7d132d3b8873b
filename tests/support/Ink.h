#pragma once

#include "engine/base/Director.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

// Where nodes show on screen: the pixels that change when they are hidden. Boxes say where a
// node may draw; ink says where its art does, transparent margins and rotations left out.
namespace ink {

struct Ink {
    int width = 0;
    int height = 0;
    std::vector<bool> covered; // bottom row first, as the window's y grows upward

    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && covered[y * width + x]; }
    bool empty() const { return std::find(covered.begin(), covered.end(), true) == covered.end(); }
};

namespace detail {

inline std::vector<unsigned char> frame(int width, int height)
{
    engine::Director::sharedDirector()->stepFrame(0.0f, true);
    return engine::Renderer::sharedInstance().readPixels(0, 0, width, height);
}

} // namespace detail

// Draws the current frame twice, without advancing time: as it is, and with `nodes` hidden.
inline Ink of(const std::vector<engine::Node*>& nodes, int threshold = 24)
{
    const engine::Renderer& renderer = engine::Renderer::sharedInstance();
    Ink out;
    out.width = renderer.getFrameWidth();
    out.height = renderer.getFrameHeight();
    const std::vector<unsigned char> shown = detail::frame(out.width, out.height);
    std::vector<bool> wasVisible;
    for (engine::Node* node : nodes) {
        wasVisible.push_back(node->isVisible());
        node->setVisible(false);
    }
    const std::vector<unsigned char> hidden = detail::frame(out.width, out.height);
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->setVisible(wasVisible[i]);
    }
    out.covered.assign(static_cast<size_t>(out.width) * out.height, false);
    if (shown.size() != hidden.size() || shown.size() < out.covered.size() * 4) {
        return out;
    }
    for (int row = 0; row < out.height; ++row) {
        for (int x = 0; x < out.width; ++x) {
            // readPixels gives the top row first.
            const size_t p = (static_cast<size_t>(out.height - 1 - row) * out.width + x) * 4;
            int change = 0;
            for (int c = 0; c < 3; ++c) {
                change += std::abs(static_cast<int>(shown[p + c]) - static_cast<int>(hidden[p + c]));
            }
            out.covered[static_cast<size_t>(row) * out.width + x] = change > threshold;
        }
    }
    return out;
}

// The smallest rectangle around the ink, in window points; empty ink gives a zero rectangle.
inline engine::Rect bounds(const Ink& ink)
{
    int minX = ink.width, minY = ink.height, maxX = -1, maxY = -1;
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            if (ink.at(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return engine::Rect();
    }
    return engine::Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                        static_cast<float>(maxY - minY + 1));
}

// The fewest pixels (across or diagonally) between a pixel of `a` and one of `b`: 0 where they
// overlap, `limit` when they are at least that far apart or either is empty.
inline int distance(const Ink& a, const Ink& b, int limit = 16)
{
    int best = limit;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            if (!b.at(x, y)) {
                continue;
            }
            for (int dy = -best; dy <= best; ++dy) {
                for (int dx = -best; dx <= best; ++dx) {
                    if (a.at(x + dx, y + dy)) {
                        best = std::min(best, std::max(std::abs(dx), std::abs(dy)));
                    }
                }
            }
        }
    }
    return best;
}

// How tall a text drawn in one fill stands inside `box` (window points) in the current frame: the
// longest run of rows that hold a pixel `isFill` accepts. A glyph's outline and shadow are not
// its fill, so the run is the letters' own height (a line's capitals and digits).
inline int fillHeight(const engine::Rect& box, const std::function<bool(const engine::Color4B&)>& isFill)
{
    const int x0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.getMinY())));
    const int w = static_cast<int>(std::ceil(box.getMaxX())) - x0;
    const int h = static_cast<int>(std::ceil(box.getMaxY())) - y0;
    if (w <= 0 || h <= 0) {
        return 0;
    }
    const std::vector<unsigned char> p = engine::Renderer::sharedInstance().readPixels(x0, y0, w, h);
    if (p.size() < static_cast<size_t>(w) * h * 4) {
        return 0;
    }
    int best = 0;
    int run = 0;
    for (int row = 0; row < h; ++row) {
        bool any = false;
        for (int x = 0; x < w && !any; ++x) {
            const size_t i = (static_cast<size_t>(row) * w + x) * 4;
            any = isFill(engine::Color4B(p[i], p[i + 1], p[i + 2], p[i + 3]));
        }
        run = any ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// The least fillHeight of `text`'s ink while `mover` rises through ten positions a tenth of a
// point apart, as a scrolled view lands a text between pixels; `mover` ends where it started.
// Only the left `leftShare` of the ink is measured: a first capital alone, without the
// descenders of the letters after it.
inline int lowestFillHeight(engine::Node* mover, engine::Node* text,
                            const std::function<bool(const engine::Color4B&)>& isFill, float leftShare = 1.0f)
{
    const engine::Rect drawn = bounds(of({text}));
    // A pixel more at the top for the rise.
    const engine::Rect box(drawn.getMinX(), drawn.getMinY(), leftShare * drawn.size.width, drawn.size.height + 1);
    const engine::Vec2 start = mover->getPosition();
    int lowest = -1;
    for (int step = 0; step < 10; ++step) {
        mover->setPosition(start + engine::Vec2(0.0f, 0.1f * step));
        engine::Director::sharedDirector()->stepFrame(0.0f, true);
        const int height = fillHeight(box, isFill);
        lowest = lowest < 0 ? height : std::min(lowest, height);
    }
    mover->setPosition(start);
    return lowest;
}

} // namespace ink
