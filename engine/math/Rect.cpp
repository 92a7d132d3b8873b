/*
 * Spans the outer edges of two rectangles; one of zero size still counts and can stretch the
 * result.
 */
#include "engine/math/Rect.h"

#include <algorithm>

namespace engine {

Rect Rect::unionWithRect(const Rect& r) const
{
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace engine
