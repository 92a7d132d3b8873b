#pragma once

#include "engine/base/Director.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdlib>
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

} // namespace ink
