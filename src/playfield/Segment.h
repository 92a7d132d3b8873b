#pragma once

#include "src/playfield/Vector.h"

#include "engine/math/Vec2.h"

// A directed line segment with cached values; like Vector, each calculate operation refreshes
// only its own field(s).
struct Segment {
    static constexpr float kIntersectSlack = 1.0f / 64.0f;
    static constexpr double kMinCircleLengthSquare = 1e-7;

    Segment() = default;
    Segment(const engine::Vec2& s, const engine::Vec2& e) : start(s), end(e) {}

    void lerp(engine::Vec2& out, float t) const;
    void rotate(float angle);
    void calculateLength();
    // Squares the cached length, so calculateLength comes first.
    void calculateLengthSquare();
    void calculateDeltaXAndDeltaY();
    void calculateDirection();
    void calculateNormalLine();
    void calculateNormalLineAngle();
    void enlargeEndPosition(float distance);
    void reverse();
    // Turns the direction about the axis (a wall's direction for a bounce); normalises the axis.
    void reflect(Vector& axisVector);
    void rotateClockWise(float angle);
    bool isPointOnTheRight(const engine::Vec2& p) const;
    // Needs the deltas and lengthSquare; t is not clamped.
    void getProjectionPoint(const engine::Vec2& p, float& t, engine::Vec2& q) const;
    // The point is written only on success, t always once the lines are not parallel.
    bool intersectWith(const Segment& other, engine::Vec2& point, float& t) const;
    // The smaller root of the line's intersection with the circle, not limited to [0, 1].
    bool intersectWithCircle(const engine::Vec2& centre, float radius, engine::Vec2& point, float& t) const;
    int getIntersectPointsWithCircle(const engine::Vec2& centre, float radius, engine::Vec2& p1,
                                     engine::Vec2& p2) const;
    // Angles are the points' polar angles about the origin (the plate centre).
    int getIntersectPointsAndAnglesWithCircle(const engine::Vec2& centre, float radius, float& angle1, float& angle2,
                                              engine::Vec2& p1, engine::Vec2& p2) const;

    engine::Vec2 start;
    engine::Vec2 end;
    Vector direction;
    Vector normal;
    float length = 0.0f;
    float lengthSquare = 0.0f;
    float deltaX = 0.0f;
    float deltaY = 0.0f;

private:
    // Roots of |start + t*delta - centre| = radius in double precision: 0, 1 or 2 of them.
    int circleRoots(const engine::Vec2& centre, float radius, double& t1, double& t2) const;
    engine::Vec2 pointAt(double t) const;
};
