/*
 * Builds an autoreleased Catmull-Rom move action from a duration and its points.
 */
#include "src/widgets/CatmullRomToEx.h"

CatmullRomToEx* CatmullRomToEx::create(float duration, const std::vector<engine::Vec2>& points)
{
    return engine::createAutoreleased<CatmullRomToEx>(duration, points);
}

CatmullRomToEx::~CatmullRomToEx() = default;
