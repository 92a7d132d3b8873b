#pragma once

#include "engine/math/Vec2.h"

#include <vector>

// Point paths stored as text: "<scale><separator><x1>:<y1>|<x2>:<y2>|<Base64 of signed byte
// pairs>". (x2, y2) is the start, each byte pair a step from the previous point, and (x1, y1)
// a drift spread evenly over the path; every coordinate is divided by the scale (1 when none
// is given) and multiplied by `factor`.
class Base64EncodedPath {
public:
    // False only for a null text; a malformed one decodes as far as it goes.
    static bool decodeBase64EncodedBezierPath(const char* text, std::vector<engine::Vec2>& points, float factor,
                                              const engine::Vec2& origin);
    // Two decimal ints "x:y" within [begin, end); y stays 0 when nothing follows the colon.
    static void getPointCoordinate(const char* begin, const char* end, int& x, int& y);
};
