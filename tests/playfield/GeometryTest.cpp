/*
 * Checks the plane geometry used by the playing field: vectors, segments and their polar
 * counterparts. Lengths, angles and directions are cached fields that stay at their defaults until
 * the matching calculate method is called, and several methods read those fields. The tests
 * therefore cover both the results and which fields a call leaves alone. Angles count
 * counter-clockwise from the x axis and are kept in [0, 2*pi).
 */
#include "src/playfield/PolarPoint.h"
#include "src/playfield/PolarSegment.h"
#include "src/playfield/Segment.h"
#include "src/playfield/Vector.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;

namespace {

// Fills the cached fields that the projection and circle methods rely on; the normal is left out.
// A segment built without these steps reports no circle hits, as CircleIntersections shows.
Segment cachedSegment(Vec2 s, Vec2 e)
{
    Segment seg(s, e);
    seg.calculateLength();
    seg.calculateLengthSquare();
    seg.calculateDeltaXAndDeltaY();
    seg.calculateDirection();
    return seg;
}

} // namespace

TEST(VectorTest, DefaultsAreUnitXWithEmptyCache)
{
    Vector v;
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.angleInDegree, 0.0f);
    EXPECT_EQ(v.angleInRadian, 0.0f);
    EXPECT_EQ(v.length, 0.0f);
    EXPECT_EQ(v.lengthSquare, 0.0f);
}

TEST(VectorTest, NormalizeKeepsLengthAndFallsBackBelowEpsilon)
{
    struct Row {
        float x, y, nx, ny, length;
    };
    // Vectors too short to give a reliable direction become (1, 0), yet length still holds the
    // measured value: 1e-7 stays 1e-7 and is not replaced by 0 or 1.
    const Row rows[] = {
        {3.0f, 4.0f, 0.6f, 0.8f, 5.0f},
        {0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
        {1e-7f, 0.0f, 1.0f, 0.0f, 1e-7f},
        {0.0f, -1e-8f, 1.0f, 0.0f, 1e-8f},
    };
    for (const Row& row : rows) {
        Vector v(row.x, row.y);
        v.normalize();
        EXPECT_FLOAT_EQ(v.x, row.nx) << row.x << "," << row.y;
        EXPECT_FLOAT_EQ(v.y, row.ny);
        EXPECT_FLOAT_EQ(v.length, row.length);
        // Normalizing fills length and nothing else in the cache, so the angle and the square stay
        // at 0.
        EXPECT_EQ(v.angleInRadian, 0.0f);
        EXPECT_EQ(v.lengthSquare, 0.0f);
    }
}

TEST(VectorTest, PolarAnglesCountCounterClockwiseAndNegativeZeroIsUpperHalf)
{
    struct Row {
        float x, y, degrees, radians;
    };
    const Row rows[] = {
        {1.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 1.0f, 90.0f, static_cast<float>(std::acos(0.0f))},
        {-1.0f, 0.0f, 180.0f, std::acos(-1.0f)},
        {-1.0f, -0.0f, 180.0f, std::acos(-1.0f)},
        {0.0f, -1.0f, 270.0f, static_cast<float>(6.283185307179586 - std::acos(0.0f))},
    };
    for (const Row& row : rows) {
        Vector v(row.x, row.y);
        v.calculateAngleInDegree();
        v.calculateAngleInRadian();
        EXPECT_FLOAT_EQ(v.angleInDegree, row.degrees) << row.x << "," << row.y;
        // Compared exactly on purpose. For (-1, -0) the lower-half formula 2*pi - acos(-1) would
        // round to the float just below acos(-1), so a wrong choice of half shows up here.
        EXPECT_EQ(v.angleInRadian, row.radians) << row.x << "," << row.y;
    }
    Vector v(3.0f, 4.0f);
    v.calculateLength();
    v.calculateLengthSquare();
    EXPECT_EQ(v.length, 5.0f);
    EXPECT_EQ(v.lengthSquare, 25.0f);
}

TEST(SegmentTest, DefaultAndCachedValues)
{
    Segment d;
    EXPECT_EQ(d.direction.x, 1.0f);
    EXPECT_EQ(d.normal.x, 1.0f);
    EXPECT_EQ(d.length, 0.0f);

    Segment s(Vec2(1, 1), Vec2(4, 5));
    s.calculateLength();
    s.calculateLengthSquare();
    s.calculateDeltaXAndDeltaY();
    s.calculateDirection();
    s.calculateNormalLine();
    s.calculateNormalLineAngle();
    EXPECT_EQ(s.length, 5.0f);
    EXPECT_EQ(s.lengthSquare, 25.0f);
    EXPECT_EQ(s.deltaX, 3.0f);
    EXPECT_EQ(s.deltaY, 4.0f);
    EXPECT_FLOAT_EQ(s.direction.x, 0.6f);
    EXPECT_FLOAT_EQ(s.direction.y, 0.8f);
    // The direction is a unit vector, but its length field keeps the 5 measured before
    // normalizing.
    EXPECT_EQ(s.direction.length, 5.0f);
    EXPECT_EQ(s.direction.angleInRadian, 0.0f);
    // The normal lies on the right of the direction of travel.
    EXPECT_FLOAT_EQ(s.normal.x, 0.8f);
    EXPECT_FLOAT_EQ(s.normal.y, -0.6f);
    EXPECT_FLOAT_EQ(s.normal.angleInDegree, 360.0f - 36.869897645844f);

    Segment up(Vec2(0, 0), Vec2(0, 10));
    EXPECT_TRUE(up.isPointOnTheRight(Vec2(1, 5)));
    EXPECT_FALSE(up.isPointOnTheRight(Vec2(-1, 5)));
    // A point on the line through the segment counts as not on the right, even beyond its end.
    EXPECT_FALSE(up.isPointOnTheRight(Vec2(0, 20)));

    Vec2 out;
    // The parameter is not limited to 1: t = 2 gives (1 + 2 * 3, 1 + 2 * 4) = (7, 9).
    s.lerp(out, 2.0f);
    EXPECT_EQ(out, Vec2(7, 9));
    // The argument is the new total length, not an addition: 10 units from (1, 1) along (0.6, 0.8)
    // is (7, 9), whereas adding 10 to the old end would give (10, 13).
    s.enlargeEndPosition(10.0f);
    EXPECT_FLOAT_EQ(s.end.x, 7.0f);
    EXPECT_FLOAT_EQ(s.end.y, 9.0f);
    s.reverse();
    EXPECT_FLOAT_EQ(s.direction.x, -0.6f);
    EXPECT_FLOAT_EQ(s.direction.y, -0.8f);
}

TEST(SegmentTest, ProjectionIsNotClamped)
{
    Segment s = cachedSegment(Vec2(0, 0), Vec2(10, 0));
    float t = 0.0f;
    Vec2 q;
    s.getProjectionPoint(Vec2(15, 3), t, q);
    EXPECT_EQ(t, 1.5f);
    EXPECT_EQ(q, Vec2(15, 0));
}

TEST(SegmentTest, ReflectMirrorsDirectionAboutAxis)
{
    // Travelling up-left into the left wall, whose direction is +y.
    Segment s(Vec2(0, 0), Vec2(-3, 4));
    s.calculateDirection();
    Vector axis(0.0f, 5.0f);
    // The axis is normalized in place and its angle filled in, so a caller's vector is changed.
    // The new angle is twice the axis angle minus the old one: pi - 2.2143 = 0.9273, which points
    // along (0.6, 0.8).
    s.reflect(axis);
    EXPECT_EQ(axis.x, 0.0f);
    EXPECT_EQ(axis.y, 1.0f);
    EXPECT_EQ(axis.length, 5.0f);
    EXPECT_FLOAT_EQ(axis.angleInRadian, 1.5707964f);
    EXPECT_NEAR(s.direction.x, 0.6f, 1e-6f);
    EXPECT_NEAR(s.direction.y, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(s.direction.angleInRadian, 2.0f * 1.5707964f - std::acos(-0.6f));
    EXPECT_FLOAT_EQ(s.direction.angleInDegree, s.direction.angleInRadian * 180.0 / 3.141592653589793);
    // Points are untouched.
    EXPECT_EQ(s.end, Vec2(-3, 4));
}

TEST(SegmentTest, SegmentIntersectionSlack)
{
    struct Row {
        Vec2 a0, a1, b0, b1;
        bool hit;
        Vec2 point;
        float t;
    };
    // The slack is a distance, not a share of the segment. In the third row the gap of 0.05 is
    // about 0.0101 of the other segment, less than 1/64, and it still counts as a miss.
    const Row rows[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true, {5, 0}, 0.5f},
        // The crossing lies 0.01 beyond the other segment's end: within the 1/64 slack.
        {{0, 0}, {10, 0}, {5, 0.01f}, {5, 5}, true, {5, 0}, 0.5f},
        {{0, 0}, {10, 0}, {5, 0.05f}, {5, 5}, false, {}, 0.5f},
        // Cross product 0.01: parallel.
        {{0, 0}, {1, 0}, {0, 1}, {100, 1.01f}, false, {}, 0.0f},
    };
    for (const Row& row : rows) {
        Segment a(row.a0, row.a1);
        Segment b(row.b0, row.b1);
        // An impossible point, to prove that a miss leaves the output untouched.
        Vec2 p(-99, -99);
        float t = -1.0f;
        EXPECT_EQ(a.intersectWith(b, p, t), row.hit);
        if (row.hit) {
            EXPECT_FLOAT_EQ(p.x, row.point.x);
            EXPECT_FLOAT_EQ(p.y, row.point.y);
            EXPECT_FLOAT_EQ(t, row.t);
        } else {
            EXPECT_EQ(p, Vec2(-99, -99));
        }
    }
}

TEST(SegmentTest, CircleIntersections)
{
    Segment s = cachedSegment(Vec2(-10, 0), Vec2(10, 0));
    Vec2 p;
    float t = 0.0f;
    // Of the two crossings the one nearer the start is returned: 5 of 20 units along, so t = 0.25.
    ASSERT_TRUE(s.intersectWithCircle(Vec2(0, 0), 5.0f, p, t));
    EXPECT_EQ(p, Vec2(-5, 0));
    EXPECT_EQ(t, 0.25f);

    // The root is not limited to the segment.
    Segment shortSeg = cachedSegment(Vec2(-10, 0), Vec2(-9, 0));
    ASSERT_TRUE(shortSeg.intersectWithCircle(Vec2(0, 0), 5.0f, p, t));
    EXPECT_EQ(t, 5.0f);

    Vec2 p1, p2;
    EXPECT_EQ(s.getIntersectPointsWithCircle(Vec2(0, 0), 5.0f, p1, p2), 2);
    EXPECT_EQ(p1, Vec2(-5, 0));
    EXPECT_EQ(p2, Vec2(5, 0));
    // The line touches this circle at one point, and with the centre moved to a distance of 6 it
    // misses the radius of 5.
    EXPECT_EQ(s.getIntersectPointsWithCircle(Vec2(0, 5), 5.0f, p1, p2), 1);
    EXPECT_EQ(p1, Vec2(0, 0));
    EXPECT_EQ(s.getIntersectPointsWithCircle(Vec2(0, 6), 5.0f, p1, p2), 0);

    float a1 = -1, a2 = -1;
    Segment vertical = cachedSegment(Vec2(3, -10), Vec2(3, 10));
    ASSERT_EQ(vertical.getIntersectPointsAndAnglesWithCircle(Vec2(0, 0), 5.0f, a1, a2, p1, p2), 2);
    // At x = 3 the circle has y = -4 and y = 4. The points come in the direction of travel, so the
    // first lies in the lower half and its angle is 2*pi - acos(0.6).
    EXPECT_EQ(p1, Vec2(3, -4));
    EXPECT_FLOAT_EQ(a1, static_cast<float>(6.283185307179586 - std::acos(0.6f)));
    EXPECT_FLOAT_EQ(a2, std::acos(0.6f));
    // A tangent point at the origin has angle 0.
    ASSERT_EQ(s.getIntersectPointsAndAnglesWithCircle(Vec2(0, 5), 5.0f, a1, a2, p1, p2), 1);
    // Angles are measured from the origin, not from the circle's centre: seen from (0, 5) this
    // point would be at 270 degrees.
    EXPECT_EQ(a1, 0.0f);

    Segment uncached(Vec2(-10, 0), Vec2(10, 0));
    EXPECT_FALSE(uncached.intersectWithCircle(Vec2(0, 0), 5.0f, p, t));
    EXPECT_EQ(uncached.getIntersectPointsWithCircle(Vec2(0, 0), 5.0f, p1, p2), 0);
}

TEST(PolarPointTest, NormalizeAngleWrapsBySteps)
{
    struct Row {
        float in, out;
    };
    // A full turn wraps to 0, so the upper end of the range is excluded.
    const Row rows[] = {
        {-0.1f, 6.2831855f - 0.1f},
        {7.0f, 7.0f - 6.2831855f},
        {6.2831855f, 0.0f},
        {0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        PolarPoint p;
        p.angle = row.in;
        p.normalizeAngle();
        EXPECT_EQ(p.angle, row.out) << row.in;
    }
    PolarPoint p;
    p.radius = 2.0f;
    p.angle = 1.5707964f;
    // The rotation must not affect this conversion: radius 2 at 90 degrees gives (0, 2) whatever
    // the rotation is.
    p.rotation = 1.0f;
    const Vec2 c = p.toCartesianPoint();
    EXPECT_NEAR(c.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.y, 2.0f);
}

TEST(PolarSegmentTest, DirectionAndLength)
{
    PolarSegment s;
    s.start.radius = 1.0f;
    s.start.angle = 0.0f;
    s.end.radius = 1.0f;
    s.end.angle = 1.5707964f;
    s.calculateDirection();
    s.calculateLength();
    // From (1, 0) to (0, 1): up-left, 135 degrees.
    EXPECT_NEAR(s.direction.angle, 2.3561945f, 1e-6f);
    EXPECT_NEAR(s.length, std::sqrt(2.0f), 1e-6f);

    // The rotation turns the direction, not the length.
    s.rotate(1.5707964f);
    EXPECT_NEAR(s.direction.angle, 2.3561945f + 1.5707964f, 1e-5f);
    s.calculateLength();
    EXPECT_NEAR(s.length, std::sqrt(2.0f), 1e-6f);

    // With the rotation applied, the quarter turn moves (1, 0) to (0, 1) and (0, 1) to (-1, 0).
    // The stored angles are unchanged, so the conversion without rotation still starts at (1, 0).
    const Segment rotated = s.toCartesianSegment();
    EXPECT_NEAR(rotated.start.x, 0.0f, 1e-6f);
    EXPECT_NEAR(rotated.start.y, 1.0f, 1e-6f);
    EXPECT_NEAR(rotated.end.x, -1.0f, 1e-6f);
    const Segment plain = s.toCartesianWithoutRotation();
    EXPECT_EQ(plain.start, Vec2(1, 0));
    EXPECT_NEAR(plain.end.y, 1.0f, 1e-6f);
    EXPECT_EQ(plain.length, 0.0f);

    // Pointing down-right wraps into [0, 2*pi).
    PolarSegment back;
    back.start = s.end;
    back.end = s.start;
    // The copied points bring along the rotation from s, which would turn the direction as well,
    // so it is cleared before the calculation.
    back.start.rotation = back.end.rotation = 0.0f;
    back.calculateDirection();
    EXPECT_NEAR(back.direction.angle, 2.3561945f + 3.1415927f, 1e-5f);
}
