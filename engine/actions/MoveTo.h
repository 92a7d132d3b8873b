#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves the target from its position at start to a fixed point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_;
    Vec2 end_;
};

} // namespace engine
