#pragma once

#include "engine/math/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

// Small trigonometry and geometry helpers.
namespace MathHelpers {

// The cosine and sine of the whole degree below the angle, from 360-entry tables filled on
// first use; any angle is brought into 0 .. 359 first.
float getFromCosTable(float degrees);
float getFromSinTable(float degrees);

// A fresh 32-bit value from the system random source.
uint32_t randomNumber();
// Uniform in [0, 1), and in [low, high).
float random01();
float randomInRange(float low, float high);
// True with the given probability (0 .. 1).
bool randomTest(float probability);

float getLen2(const engine::Vec2& p);
float getDis2(const engine::Vec2& p, const engine::Vec2& q);
// |dx| + |dy|.
float getMHDis(const engine::Vec2& p, const engine::Vec2& q);
// Signed distance of p from the line through a towards b, positive on its left.
float pointDistanceToLine(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b);

// Counter-clockwise by `radians`, or by a given cosine and sine.
engine::Vec2 rotate(const engine::Vec2& v, float radians);
engine::Vec2 rotate(const engine::Vec2& v, float cosine, float sine);
// The angle in degrees [0, 360) whose cosine and sine these are.
float angleFromCosSin(float cosine, float sine);
bool pointsEqual(const engine::Vec2& a, const engine::Vec2& b);
bool pointsNear(const engine::Vec2& a, const engine::Vec2& b, float tolerance);
// The z of the cross product of two plane vectors.
float cross(const engine::Vec2& a, const engine::Vec2& b);
// Cosine and sine of the angle from a to b; 0 when either is the zero vector.
float cosBetween(const engine::Vec2& a, const engine::Vec2& b);
float sinBetween(const engine::Vec2& a, const engine::Vec2& b);
// The crossing of line a1-a2 with line b1-b2; false for parallel lines.
bool lineIntersection(const engine::Vec2& a1, const engine::Vec2& a2, const engine::Vec2& b1, const engine::Vec2& b2,
                      engine::Vec2& crossing);
float triangleArea(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c);
// Squared radius of the triangle's incircle; 0 for a degenerate triangle.
float incircleRadius2(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c);
// The triangle whose sides lie `margin` inside a, b, c's sides; false, with the corners left
// alone, when the margin reaches the incircle's radius.
bool shrinkTriangle(engine::Vec2& a, engine::Vec2& b, engine::Vec2& c, float margin);
// The unit normal on the right of the direction.
engine::Vec2 rightNormal(const engine::Vec2& direction);
// The two points where lines from `point` touch the circle; false when it lies inside.
bool tangentPoints(const engine::Vec2& centre, float radius, const engine::Vec2& point, engine::Vec2& first,
                   engine::Vec2& second);
// Corners of a regular polygon around the centre, the first at `startRadians`.
std::vector<engine::Vec2> regularPolygon(const engine::Vec2& centre, float radius, int sides, float startRadians);
// The four corners of a rectangle, counter-clockwise from the lower left.
std::vector<engine::Vec2> rectangleCorners(const engine::Vec2& origin, float width, float height);
std::string numberToString(int value);

} // namespace MathHelpers

// The angle of v in radians: 0 for the zero vector, +-pi/2 on the y axis, -pi on the negative
// x axis, else atan(y / x) plus pi when x < 0.
float fangle(const engine::Vec2& v);
// The two side points at b of a bar of half width `halfWidth` from a to b.
void f1(const engine::Vec2& a, const engine::Vec2& b, float halfWidth, engine::Vec2& left, engine::Vec2& right);
