#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Fades the target from its opacity at start to a fixed opacity (0..255).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, float opacity);
    bool init(float duration, float opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0.0f;
    float end_ = 0.0f;
};

} // namespace engine
