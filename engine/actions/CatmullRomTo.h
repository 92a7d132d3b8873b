#pragma once

#include "engine/actions/CardinalSplineTo.h"

namespace engine {

// A Catmull-Rom spline through the given points: tangents (next - previous) / 2, tension 0.
class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, const std::vector<Vec2>& points);
    bool init(float duration, const std::vector<Vec2>& points)
    {
        return CardinalSplineTo::init(duration, points, 0.0f);
    }

    CatmullRomTo* clone() const override;
};

} // namespace engine
