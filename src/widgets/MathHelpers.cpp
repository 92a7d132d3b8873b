/*
 * Provides table-based and exact trigonometry, random numbers and plane geometry as free
 * functions. Most of the geometry rests on a few of them: the cross product gives signed areas and
 * distances, and the rotation by cosine and sine places points on circles. Degenerate input such
 * as zero-length vectors is tested before dividing, and yields zero, a fallback or false. The two
 * sine and cosine tables are the only state, filled by the first lookup in each.
 */
#include "src/widgets/MathHelpers.h"

#include "engine/platform/Random.h"

#include <cmath>

using engine::Vec2;

namespace MathHelpers {

namespace {
// Statics start as zeros, so an entry whose true value is 1 tells whether a table is filled:
// cosine at 0 degrees, sine at 90. The sine at 0 would not do, being 0 either way.
float cosTable[360];
float sinTable[360];

// Negative angles count up from 360, angles of 360 and more wrap.
int tableIndex(float degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    // Whole turns are added until the angle is positive: -30 gives 0 + 360 - 30 = 330, and -400
    // gives 360 + 360 - 400 = 320.
    if (degrees < 0)
        degrees = static_cast<float>(static_cast<int>(degrees / -360.0f) * 360) + 360.0f + degrees;
    // Must follow the negative case, which can itself yield 360: -360 becomes 360 there and wraps
    // to 0 here.
    if (degrees >= 360.0f)
        return static_cast<int>(degrees) % 360;
    return static_cast<int>(degrees);
}

void fill(float* table, double (*function)(double))
{
    for (int i = 0; i < 360; ++i)
        table[i] = static_cast<float>(function(i * M_PI / 180.0));
}
} // namespace

float getFromCosTable(float degrees)
{
    if (cosTable[0] == 0.0f)
        fill(cosTable, std::cos);
    return cosTable[tableIndex(degrees)];
}

float getFromSinTable(float degrees)
{
    if (sinTable[90] == 0.0f)
        fill(sinTable, std::sin);
    return sinTable[tableIndex(degrees)];
}

uint32_t randomNumber()
{
    return engine::Random::systemRandom();
}

float random01()
{
    return static_cast<float>(static_cast<double>(randomNumber()) / 4294967296.0);
}

float randomInRange(float low, float high)
{
    return low + (high - low) * random01();
}

// A probability of 0 or less is never met, as the comparison is strict and the random number is
// not negative.
bool randomTest(float probability)
{
    return random01() < probability;
}

float getLen2(const Vec2& p)
{
    return p.x * p.x + p.y * p.y;
}

float getDis2(const Vec2& p, const Vec2& q)
{
    return getLen2(p - q);
}

float getMHDis(const Vec2& p, const Vec2& q)
{
    return std::fabs(p.x - q.x) + std::fabs(p.y - q.y);
}

float pointDistanceToLine(const Vec2& p, const Vec2& a, const Vec2& b)
{
    const Vec2 direction = b - a;
    const float length = direction.length();
    // The cross product is the length times the signed distance: for a line from (0, 0) to (10, 0)
    // and p = (3, 4) it is 40, giving 4. When a and b coincide the result is the plain distance to
    // a.
    return length == 0.0f ? (p - a).length() : cross(direction, p - a) / length;
}

Vec2 rotate(const Vec2& v, float radians)
{
    return rotate(v, std::cos(radians), std::sin(radians));
}

// Taking the cosine and sine directly lets a caller turn several vectors by one angle without
// computing them again.
Vec2 rotate(const Vec2& v, float cosine, float sine)
{
    return Vec2(v.x * cosine - v.y * sine, v.x * sine + v.y * cosine);
}

float angleFromCosSin(float cosine, float sine)
{
    float degrees = static_cast<float>(std::atan2(sine, cosine) * 180.0 / M_PI);
    // atan2 yields -180 to 180, so the lower half is shifted up: cosine 0 and sine -1 give -90,
    // returned as 270.
    return degrees < 0 ? degrees + 360.0f : degrees;
}

bool pointsEqual(const Vec2& a, const Vec2& b)
{
    return a == b;
}

bool pointsNear(const Vec2& a, const Vec2& b, float tolerance)
{
    // Comparing squares avoids a square root; a distance equal to the tolerance counts as near.
    return getDis2(a, b) <= tolerance * tolerance;
}

float cross(const Vec2& a, const Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

float cosBetween(const Vec2& a, const Vec2& b)
{
    const float lengths = a.length() * b.length();
    return lengths == 0.0f ? 0.0f : (a.x * b.x + a.y * b.y) / lengths;
}

float sinBetween(const Vec2& a, const Vec2& b)
{
    const float lengths = a.length() * b.length();
    return lengths == 0.0f ? 0.0f : cross(a, b) / lengths;
}

// Solves a1 + r * t for the point on the other line. For (0, 0)-(4, 0) and (1, -1)-(1, 1), t = 2 /
// 8 = 0.25 and the crossing is (1, 0). The lines are unbounded, so t may lie outside 0 to 1, and
// `crossing` is untouched on false.
bool lineIntersection(const Vec2& a1, const Vec2& a2, const Vec2& b1, const Vec2& b2, Vec2& crossing)
{
    const Vec2 r = a2 - a1;
    const Vec2 s = b2 - b1;
    const float denominator = cross(r, s);
    if (denominator == 0.0f)
        return false;
    crossing = a1 + r * (cross(b1 - a1, s) / denominator);
    return true;
}

float triangleArea(const Vec2& a, const Vec2& b, const Vec2& c)
{
    return std::fabs(cross(b - a, c - a)) / 2.0f;
}

float incircleRadius2(const Vec2& a, const Vec2& b, const Vec2& c)
{
    const float perimeter = (b - a).length() + (c - b).length() + (a - c).length();
    if (perimeter == 0.0f)
        return 0.0f;
    // The radius is twice the area over the perimeter: a 3-4-5 triangle has 2 * 6 / 12 = 1.
    const float radius = 2.0f * triangleArea(a, b, c) / perimeter;
    return radius * radius;
}

bool shrinkTriangle(Vec2& a, Vec2& b, Vec2& c, float margin)
{
    const float ab = (b - a).length();
    const float bc = (c - b).length();
    const float ca = (a - c).length();
    const float perimeter = ab + bc + ca;
    const float radius = std::sqrt(incircleRadius2(a, b, c));
    if (perimeter == 0.0f || margin >= radius)
        return false;
    // Sides moved inward keep their directions: the corners close in on the incircle's centre.
    const Vec2 centre = (a * bc + b * ca + c * ab) / perimeter;
    // The inner triangle is similar to the outer one, so its corners scale with the incircle:
    // radius 1 and margin 0.25 give 0.75.
    const float factor = (radius - margin) / radius;
    a = centre + (a - centre) * factor;
    b = centre + (b - centre) * factor;
    c = centre + (c - centre) * factor;
    return true;
}

Vec2 rightNormal(const Vec2& direction)
{
    // The direction (0, 1) gives (1, 0); a zero vector gives a zero vector, which callers can test
    // for.
    const float length = direction.length();
    return length == 0.0f ? Vec2() : Vec2(direction.y, -direction.x) / length;
}

bool tangentPoints(const Vec2& centre, float radius, const Vec2& point, Vec2& first, Vec2& second)
{
    const Vec2 towards = point - centre;
    const float distance = towards.length();
    if (distance < radius || distance == 0.0f)
        return false;
    const Vec2 base = towards * (radius / distance);
    // This is the angle at the centre between the line to the point and either touching radius.
    // With radius 3 and distance 5 the tangent is 4 long, so the angle is asin(0.8), about 53
    // degrees. A point on the circle gives 0 and two equal results.
    const auto angle = static_cast<float>(std::asin(std::sqrt(distance * distance - radius * radius) / distance));
    first = centre + rotate(base, angle);
    second = centre + rotate(base, -angle);
    return true;
}

// Corners run counter-clockwise: four sides from angle 0 start at the right, then top, left and
// bottom. Zero or negative `sides` gives an empty list.
std::vector<Vec2> regularPolygon(const Vec2& centre, float radius, int sides, float startRadians)
{
    std::vector<Vec2> corners;
    for (int i = 0; i < sides; ++i)
        corners.push_back(centre + rotate(Vec2(radius, 0), startRadians + static_cast<float>(2.0 * M_PI * i / sides)));
    return corners;
}

std::vector<Vec2> rectangleCorners(const Vec2& origin, float width, float height)
{
    return {origin, origin + Vec2(width, 0), origin + Vec2(width, height), origin + Vec2(0, height)};
}

std::string numberToString(int value)
{
    return std::to_string(value);
}

} // namespace MathHelpers

float fangle(const Vec2& v)
{
    if (v.x == 0.0f && v.y == 0.0f)
        return 0.0f;
    if (v.x == 0.0f)
        return v.y > 0 ? static_cast<float>(M_PI / 2) : static_cast<float>(-M_PI / 2);
    if (v.y == 0.0f && v.x < 0)
        return static_cast<float>(-M_PI);
    float angle = std::atan(v.y / v.x);
    // atan covers only the right half plane, so the left half is shifted by pi. Results there can
    // exceed pi: (-1, -1) gives 5/4 pi.
    return v.x < 0 ? angle + static_cast<float>(M_PI) : angle;
}

void f1(const Vec2& a, const Vec2& b, float halfWidth, Vec2& left, Vec2& right)
{
    const Vec2 direction = b - a;
    const float length = direction.length();
    // When a and b coincide a direction along x is assumed, so the side points still lie
    // `halfWidth` above and below.
    const Vec2 unit = length == 0.0f ? Vec2(1, 0) : direction / length;
    const Vec2 end = a + unit * length;
    const Vec2 side = Vec2(-unit.y, unit.x) * halfWidth;
    left = end + side;
    right = end - side;
}
