/*
 * Supplies creation and cloning; the inherited FadeTo code does the fading.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased<FadeOut>(duration);
}

FadeOut* FadeOut::clone() const
{
    return create(static_cast<float>(duration_));
}

} // namespace engine
