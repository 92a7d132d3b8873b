/*
 * Supplies creation and cloning; clones need only the duration, the end being fixed.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased<FadeIn>(duration);
}

FadeIn* FadeIn::clone() const
{
    return create(static_cast<float>(duration_));
}

} // namespace engine
