/*
 * Maps boxes through a transform, chains two transforms and inverts one. Node builds its parent,
 * world and node-space conversions from these.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <limits>

namespace engine {

Rect AffineTransform::apply(const Rect& r) const
{
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const
{
    // Row-vector composition, so order matters: doubling, then moving by 10, takes x = 3 to 16,
    // while the reverse order gives 26.
    return make(a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx,
                tx * o.b + ty * o.d + o.ty);
}

AffineTransform AffineTransform::invert() const
{
    float det = a * d - b * c;
    // Only an exact zero counts as uninvertible; a tiny determinant goes on and gives very large
    // entries.
    if (det == 0.0f) {
        float nan = std::numeric_limits<float>::quiet_NaN();
        return make(nan, nan, nan, nan, nan, nan);
    }
    float k = 1.0f / det;
    return make(k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty));
}

} // namespace engine
