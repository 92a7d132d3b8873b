/*
 * Checks the vertices a scroll bar computes for its thumb, a straight part with a half disc at
 * each end, without drawing them. Each call of update() takes a scroll position, where 0 is the
 * top and 1 the bottom, and rebuilds the vertices in node space with y 0 at the top of the track.
 * Values outside that range squeeze the thumb against the nearer end.
 */
#include "WidgetFixture.h"

#include "src/widgets/VerticalScrollBar.h"

#include <algorithm>

namespace {

// A track from y 500 (the bar's position) down to y 100: T = 400; length 100, width 10.
class VerticalScrollBarTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        bar_ = VerticalScrollBar::create();
        bar_->setPosition(20, 500);
        bar_->setTrackBottom(engine::Vec2(20, 100));
        bar_->setBarWidth(10);
        bar_->setBarLength(100);
    }
    float minY() const { return extreme(false); }
    float maxY() const { return extreme(true); }
    // Takes the y values, which sit at the odd places of the x, y list. It needs at least one
    // vertex, so update() must have run.
    float extreme(bool max) const
    {
        const auto& v = bar_->getVertices();
        float result = v[1];
        for (size_t i = 1; i < v.size(); i += 2)
            result = max ? std::max(result, v[i]) : std::min(result, v[i]);
        return result;
    }

    VerticalScrollBar* bar_ = nullptr;
};

TEST_F(VerticalScrollBarTest, DrawsNothingBeforeTheFirstUpdate)
{
    EXPECT_EQ(bar_->getVertexCount(), 0);
    EXPECT_GE(bar_->getColorLocation(), 0);
    EXPECT_EQ(bar_->getAnchorPoint(), engine::Vec2(0, 0));
}

// The thumb has 400 - 100 = 300 points to travel, so 0.5 puts its top at -150. Past an end it
// shortens by its length times the excess: 1.5 leaves 50 points, from -350 to -400, and from 2 or
// -1 onwards nothing is left of the straight part.
TEST_F(VerticalScrollBarTest, ThumbFollowsThePercentageAndSqueezesBeyondTheEnds)
{
    const struct {
        float percent;
        float top; // of the straight part, in node space
        float bottom;
    } cases[] = {
        {0.0f, 0, -100}, {0.5f, -150, -250}, {1.0f, -300, -400}, {-0.5f, 0, -50},    {-1.0f, 0, 0},
        {-2.0f, 0, 0},   {1.5f, -350, -400}, {2.0f, -400, -400}, {3.0f, -400, -400},
    };
    for (const auto& c : cases) {
        bar_->update(c.percent);
        ASSERT_EQ(bar_->getVertexCount(), VerticalScrollBar::kVertexCount);
        const auto& v = bar_->getVertices();
        EXPECT_FLOAT_EQ(v[1], c.top) << c.percent;             // vertex 0: the left edge at the top
        EXPECT_FLOAT_EQ(v[2 * 49 + 1], c.bottom) << c.percent; // vertex 49: the bottom centre
        // The caps add half the width, 5 points, at each end, even when the straight part has
        // shrunk to nothing.
        EXPECT_NEAR(maxY(), c.top + 5, 1e-4) << c.percent;
        EXPECT_NEAR(minY(), c.bottom - 5, 1e-4) << c.percent;
    }
}

// Each half circle is cut into 20 steps of pi / 20. Rim points alternate with the disc's centre:
// in the upper disc step k has its rim at vertex 2k and the centre at 2k + 1, in the lower one at
// 48 + 2k and 49 + 2k. Step 10 is therefore the outermost point, vertex 20 above and 68 below.
TEST_F(VerticalScrollBarTest, HalfDiscsFanFromEdgeToEdge)
{
    bar_->update(0);
    const auto& v = bar_->getVertices();
    auto at = [&](int i) { return engine::Vec2(v[2 * i], v[2 * i + 1]); };
    EXPECT_NEAR(at(2).x, -5 * std::cos(static_cast<float>(M_PI / 20)), 1e-4); // first step clockwise
    EXPECT_GT(at(2).y, 0);
    EXPECT_NEAR(at(20).x, 0, 1e-4); // over the top
    EXPECT_NEAR(at(20).y, 5, 1e-4);
    EXPECT_NEAR(at(40).x, 5, 1e-4);    // the right edge
    EXPECT_NEAR(at(68).y, -105, 1e-4); // under the bottom
    EXPECT_NEAR(at(88).x, -5, 1e-4);   // back at the left edge
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(at(2 * k + 1), engine::Vec2(0, 0)) << k;
        EXPECT_EQ(at(49 + 2 * k), engine::Vec2(0, -100)) << k;
    }
}

} // namespace
