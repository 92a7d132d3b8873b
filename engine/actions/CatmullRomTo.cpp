/*
 * Supplies creation and cloning only; the spline code is inherited, and clones need no tension
 * argument.
 */
#include "engine/actions/CatmullRomTo.h"

namespace engine {

CatmullRomTo* CatmullRomTo::create(float duration, const std::vector<Vec2>& points)
{
    return createAutoreleased<CatmullRomTo>(duration, points);
}

CatmullRomTo* CatmullRomTo::clone() const
{
    return create(static_cast<float>(duration_), points_);
}

} // namespace engine
