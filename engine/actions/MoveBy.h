#pragma once

#include "engine/actions/MoveTo.h"

namespace engine {

// Moves the target by an offset from its position at start.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 delta_;
};

} // namespace engine
