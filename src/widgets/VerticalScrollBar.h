#pragma once

#include "engine/nodes/Node.h"

#include <vector>

// A thin capsule in one half-transparent colour beside a vertical scroll view. The node's
// position is the upper end of its track, `trackBottom_` (in the parent's space) the lower
// end. The owner calls update() with the view's position percentage; it is never scheduled.
class VerticalScrollBar : public engine::Node {
public:
    static constexpr int kVertexCount = 90;

    static VerticalScrollBar* create();
    // A 12-point bar for a list `viewHeight` tall of `contentHeight`, on a track 10 points in
    // from the window's right edge and 100 from its top and bottom, updated at the top; null
    // when the whole list is in sight.
    static VerticalScrollBar* createBesideList(float viewHeight, float contentHeight);
    ~VerticalScrollBar() override;

    bool init() override;
    // Rebuilds the capsule for percentage p: 0 at the top, 1 at the bottom, squeezed beyond.
    void update(float percent) override;
    void draw() override;
    void updateVertices();

    // The vertices drawn, in node space (x, y pairs): none before the first update.
    const std::vector<float>& getVertices() const { return vertices_; }
    int getVertexCount() const { return vertexCount_; }
    int getColorLocation() const { return colorLocation_; }

    // Set by the owner before the first update: the track's lower end (only its y counts), the
    // capsule's width and the length of its straight part.
    void setTrackBottom(const engine::Vec2& bottom) { trackBottom_ = bottom; }
    void setBarWidth(float width) { barWidth_ = width; }
    void setBarLength(float length) { barLength_ = length; }
    float getBarLength() const { return barLength_; }

private:
    float barWidth_ = 10.0f;
    float barLength_ = 10.0f;
    engine::Vec2 trackBottom_;
    std::vector<float> vertices_;
    std::vector<float> workVertices_;
    int colorLocation_ = -1;
    float color_[4] = {0.1f, 0.1f, 0.1f, 0.5f};
    int vertexCount_ = 0;
};
