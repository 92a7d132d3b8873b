/*
 * Starts a touch with its three locations equal; each move shifts current into previous and keeps
 * the start.
 */
#include "engine/touch/Touch.h"

namespace engine {

Touch::Touch(int id, const Vec2& location, float viewHeight)
    : id_(id), location_(location), previousLocation_(location), startLocation_(location), viewHeight_(viewHeight)
{
}

void Touch::moveTo(const Vec2& location)
{
    previousLocation_ = location_;
    location_ = location;
}

} // namespace engine
