/*
 * Derives the direction, length and Cartesian ends of a segment from its two polar ends, with
 * rotate() refreshing the direction.
 */
#include "src/playfield/PolarSegment.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

engine::Vec2 polarToCartesian(float radius, float angle)
{
    return engine::Vec2(radius * std::cos(angle), radius * std::sin(angle));
}

} // namespace

void PolarSegment::calculateDirection()
{
    const float phi0 = start.angle + start.rotation;
    const float phi1 = end.angle + end.rotation;
    const float c = phi0 + kPi;
    // Works in a frame whose axis c points from start through the centre. Radius 1 at angle 0 to
    // radius 1 at pi/2 gives pi - pi/4 = 3*pi/4.
    const float a = c + std::atan2(end.radius * std::sin(phi1 - c), start.radius + end.radius * std::cos(phi1 - c));
    direction.angle = PolarPoint::wrapAngle(a);
}

void PolarSegment::calculateLength()
{
    const float r0 = start.radius;
    const float r1 = end.radius;
    // The plus sign belongs with the added kPi, since cos(x - pi) is -cos(x).
    length = std::sqrt(r0 * r0 + r1 * r1 + 2.0f * r0 * r1 * std::cos(end.angle - (start.angle + kPi)));
}

void PolarSegment::rotate(float angle)
{
    start.rotation = angle;
    end.rotation = angle;
    calculateDirection();
}

Segment PolarSegment::toCartesianSegment() const
{
    return Segment(polarToCartesian(start.radius, start.angle + start.rotation),
                   polarToCartesian(end.radius, end.angle + end.rotation));
}

Segment PolarSegment::toCartesianWithoutRotation() const
{
    return Segment(polarToCartesian(start.radius, start.angle), polarToCartesian(end.radius, end.angle));
}
