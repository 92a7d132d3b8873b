#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Moves the target along a cardinal spline through the given points (the first point at
// progress 0, the last at 1, each segment an equal share of the time). Tension 0 gives the
// loosest curve, 1 straight lines.
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, const std::vector<Vec2>& points, float tension);
    bool init(float duration, const std::vector<Vec2>& points, float tension);

    CardinalSplineTo* clone() const override;
    void update(float t) override;
    const std::vector<Vec2>& getPoints() const { return points_; }

    // The spline between p1 (u = 0) and p2 (u = 1), with p0 and p3 as neighbours.
    static Vec2 pointAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float u);

protected:
    std::vector<Vec2> points_;
    float tension_ = 0.0f;
};

} // namespace engine
