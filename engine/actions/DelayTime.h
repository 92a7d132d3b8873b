#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for its duration; a negative delay counts as 0.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    DelayTime* clone() const override;
    void update(float t) override { (void)t; }
};

} // namespace engine
