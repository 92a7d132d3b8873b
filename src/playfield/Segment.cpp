/*
 * Does the line geometry for segments: turning, reflecting, projecting, and intersecting with
 * other segments and with circles. Most results are cached, and changing the end points leaves the
 * cached values stale until they are calculated again. Direction comes before the normal, and the
 * normal before its angles. The projection and circle queries read the cached deltas and
 * lengthSquare, while intersectWith works from the end points alone.
 */
#include "src/playfield/Segment.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

// The slack matters for horizontal and vertical segments, whose box has no width in one axis, so
// that a rounding error would otherwise reject a point lying on them.
bool withinBox(const Vec2& p, const Vec2& a, const Vec2& b)
{
    const float slack = Segment::kIntersectSlack;
    return p.x >= std::min(a.x, b.x) - slack && p.x <= std::max(a.x, b.x) + slack &&
           p.y >= std::min(a.y, b.y) - slack && p.y <= std::max(a.y, b.y) + slack;
}

float originPolarAngle(const Vec2& p)
{
    Vector v(p.x, p.y);
    v.normalize();
    if (v.length < Vector::kEpsilon) {
        return 0.0f;
    }
    return Vector::polarAngleInRadian(v.x, v.y);
}

} // namespace

void Segment::lerp(Vec2& out, float t) const
{
    out = start + (end - start) * t;
}

// Turns both end points about the origin, not about the segment's own start, by an angle in
// radians; (1, 0) turned by pi/2 becomes (0, 1).
void Segment::rotate(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    start = Vec2(start.x * c - start.y * s, start.x * s + start.y * c);
    end = Vec2(end.x * c - end.y * s, end.x * s + end.y * c);
}

void Segment::calculateLength()
{
    length = (end - start).length();
}

void Segment::calculateLengthSquare()
{
    lengthSquare = length * length;
}

void Segment::calculateDeltaXAndDeltaY()
{
    deltaX = end.x - start.x;
    deltaY = end.y - start.y;
}

void Segment::calculateDirection()
{
    direction.x = end.x - start.x;
    direction.y = end.y - start.y;
    direction.normalize();
}

// The normal is the direction turned a quarter clockwise: (1, 0) gives (0, -1), the side that
// isPointOnTheRight reports as right.
void Segment::calculateNormalLine()
{
    normal.x = direction.y;
    normal.y = -direction.x;
}

void Segment::calculateNormalLineAngle()
{
    normal.calculateAngleInDegree();
    normal.calculateAngleInRadian();
}

// Measures from start along the cached unit direction, so calculateDirection must have run; the
// old end point has no influence.
void Segment::enlargeEndPosition(float distance)
{
    end = Vec2(start.x + direction.x * distance, start.y + direction.y * distance);
}

// Length is unaffected by the swap, but the deltas and the normal keep their old signs until
// recalculated.
void Segment::reverse()
{
    std::swap(start, end);
    calculateDirection();
}

// Mirroring takes twice the axis angle minus the direction angle: axis 90 and direction 30 degrees
// give 150. The result is not brought back into one turn, so axis 10 and direction 350 give -330.
// The end points stay as they are.
void Segment::reflect(Vector& axisVector)
{
    axisVector.normalize();
    axisVector.angleInRadian =
        axisVector.length < Vector::kEpsilon ? 0.0f : Vector::polarAngleInRadian(axisVector.x, axisVector.y);
    direction.normalize();
    direction.angleInRadian =
        direction.length < Vector::kEpsilon ? 0.0f : Vector::polarAngleInRadian(direction.x, direction.y);
    const float reflected = 2.0f * axisVector.angleInRadian - direction.angleInRadian;
    direction.x = std::cos(reflected);
    direction.y = std::sin(reflected);
    direction.angleInDegree = static_cast<float>(reflected * 180.0 / Vector::kPi);
    direction.angleInRadian = reflected;
}

// Works from the cached radian angle and overwrites x and y, so that angle must be current.
void Segment::rotateClockWise(float angle)
{
    direction.angleInRadian -= angle;
    direction.x = std::cos(direction.angleInRadian);
    direction.y = std::sin(direction.angleInRadian);
    direction.angleInDegree = static_cast<float>(direction.angleInRadian * 180.0 / Vector::kPi);
}

// The sign of the cross product decides, and a point exactly on the line counts as not on the
// right. Going from (0, 0) to (0, 1), the point (1, 0) gives -1 and is on the right.
bool Segment::isPointOnTheRight(const Vec2& p) const
{
    return (end.x - start.x) * (p.y - start.y) - (end.y - start.y) * (p.x - start.x) < 0.0f;
}

void Segment::getProjectionPoint(const Vec2& p, float& t, Vec2& q) const
{
    t = ((p.x - start.x) * deltaX + (p.y - start.y) * deltaY) / lengthSquare;
    q = Vec2(start.x + t * deltaX, start.y + t * deltaY);
}

bool Segment::intersectWith(const Segment& other, Vec2& point, float& t) const
{
    const Vec2 d = end - start;
    const Vec2 e = other.end - other.start;
    const float cross = d.x * e.y - d.y * e.x;
    if (cross > -kIntersectSlack && cross < kIntersectSlack) {
        return false;
    }
    // Solves start + d * t for the other line. From (0, 0) to (4, 0) against (1, -1) to (1, 1),
    // cross is 8 and t is 2 / 8 = 0.25, the point (1, 0).
    t = ((start.y - other.start.y) * e.x - (start.x - other.start.x) * e.y) / cross;
    const Vec2 candidate = start + d * t;
    if (!withinBox(candidate, other.start, other.end) || !withinBox(candidate, start, end)) {
        return false;
    }
    point = candidate;
    return true;
}

// Solves a quadratic in t whose leading term is lengthSquare, hence the minimum length before
// dividing. Because that term is positive, t1 is never greater than t2. With start (0, 0), delta
// (10, 0), centre (5, 0) and radius 3, disc is 3600 and the roots are 0.2 and 0.8.
int Segment::circleRoots(const Vec2& centre, float radius, double& t1, double& t2) const
{
    if (lengthSquare <= kMinCircleLengthSquare) {
        return 0;
    }
    const double sx = static_cast<double>(start.x) - centre.x;
    const double sy = static_cast<double>(start.y) - centre.y;
    const double vx = deltaX;
    const double vy = deltaY;
    const double a = lengthSquare;
    const double b = 2.0 * (vx * sx + vy * sy);
    const double r = radius;
    const double disc = b * b - 4.0 * a * (sx * sx + sy * sy - r * r);
    if (disc < 0.0) {
        return 0;
    }
    if (disc == 0.0) {
        t1 = t2 = -b / (2.0 * a);
        return 1;
    }
    const double root = std::sqrt(disc);
    t1 = (-b - root) / (2.0 * a);
    t2 = (-b + root) / (2.0 * a);
    return 2;
}

Vec2 Segment::pointAt(double t) const
{
    return Vec2(static_cast<float>(start.x + t * deltaX), static_cast<float>(start.y + t * deltaY));
}

bool Segment::intersectWithCircle(const Vec2& centre, float radius, Vec2& point, float& t) const
{
    double t1 = 0.0;
    double t2 = 0.0;
    if (circleRoots(centre, radius, t1, t2) == 0) {
        return false;
    }
    // When start lies inside the circle t1 is negative, and the point is behind start.
    point = pointAt(t1);
    t = static_cast<float>(t1);
    return true;
}

// Writes only the points that exist: a miss leaves both untouched and a tangent sets p1 alone.
int Segment::getIntersectPointsWithCircle(const Vec2& centre, float radius, Vec2& p1, Vec2& p2) const
{
    double t1 = 0.0;
    double t2 = 0.0;
    const int count = circleRoots(centre, radius, t1, t2);
    if (count >= 1) {
        p1 = pointAt(t1);
    }
    if (count == 2) {
        p2 = pointAt(t2);
    }
    return count;
}

int Segment::getIntersectPointsAndAnglesWithCircle(const Vec2& centre, float radius, float& angle1, float& angle2,
                                                   Vec2& p1, Vec2& p2) const
{
    const int count = getIntersectPointsWithCircle(centre, radius, p1, p2);
    if (count >= 1) {
        angle1 = originPolarAngle(p1);
    }
    if (count == 2) {
        angle2 = originPolarAngle(p2);
    }
    return count;
}
