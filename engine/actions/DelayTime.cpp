/*
 * Supplies creation and cloning; the inherited interval timing does the waiting.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    return createAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const
{
    return create(static_cast<float>(duration_));
}

} // namespace engine
