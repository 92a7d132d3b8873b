#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target from its current opacity (not from 0) to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255.0f); }

    FadeIn* clone() const override;
};

} // namespace engine
