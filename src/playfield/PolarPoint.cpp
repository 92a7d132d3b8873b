/*
 * Turns polar coordinates into Cartesian ones and wraps angles into one turn; rotation takes no
 * part in the conversion.
 */
#include "src/playfield/PolarPoint.h"

#include <cmath>

engine::Vec2 PolarPoint::toCartesianPoint() const
{
    return engine::Vec2(radius * std::cos(angle), radius * std::sin(angle));
}

float PolarPoint::wrapAngle(float a)
{
    while (a >= kTwoPi) {
        a -= kTwoPi;
    }
    while (a < 0.0f) {
        a += kTwoPi;
    }
    return a;
}

void PolarPoint::normalizeAngle()
{
    angle = wrapAngle(angle);
}
