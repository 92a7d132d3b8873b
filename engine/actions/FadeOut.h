#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target from its current opacity (not from 255) to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0.0f); }

    FadeOut* clone() const override;
};

} // namespace engine
