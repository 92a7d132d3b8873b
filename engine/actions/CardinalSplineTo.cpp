/*
 * Maps progress to a segment and a local position u, then blends four neighbouring points into the
 * target's position.
 */
#include "engine/actions/CardinalSplineTo.h"

#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

CardinalSplineTo* CardinalSplineTo::create(float duration, const std::vector<Vec2>& points, float tension)
{
    return createAutoreleased<CardinalSplineTo>(duration, points, tension);
}

bool CardinalSplineTo::init(float duration, const std::vector<Vec2>& points, float tension)
{
    points_ = points;
    tension_ = tension;
    return initWithDuration(duration);
}

CardinalSplineTo* CardinalSplineTo::clone() const
{
    return create(static_cast<float>(duration_), points_, tension_);
}

Vec2 CardinalSplineTo::pointAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float u)
{
    float u2 = u * u;
    float u3 = u2 * u;
    // Scales the tangents: s * (p2 - p0) at p1 and s * (p3 - p1) at p2. The four weights add up to
    // 1.
    float s = (1.0f - tension) / 2.0f;
    float b1 = s * ((-u3 + (2.0f * u2)) - u);
    float b2 = s * (-u3 + u2) + (2.0f * u3 - 3.0f * u2 + 1.0f);
    float b3 = s * (u3 - 2.0f * u2 + u) + (-2.0f * u3 + 3.0f * u2);
    float b4 = s * (u3 - u2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}

void CardinalSplineTo::update(float t)
{
    if (points_.empty())
        return;
    int last = static_cast<int>(points_.size()) - 1;
    // These defaults serve t >= 1 and a single point: u = 1 yields exactly the last point.
    int segment = last;
    float u = 1.0f;
    if (t < 1.0f && last > 0) {
        // With 4 points, t = 0.5 gives scaled 1.5: segment 1, u 0.5, halfway between points 1 and
        // 2.
        float scaled = std::max(t, 0.0f) * static_cast<float>(last);
        segment = static_cast<int>(std::floor(scaled));
        u = scaled - static_cast<float>(segment);
    }
    // Clamping repeats the end points as their own missing neighbours.
    auto at = [&](int i) { return points_[static_cast<size_t>(std::clamp(i, 0, last))]; };
    target_->setPosition(pointAt(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), tension_, u));
}

} // namespace engine
