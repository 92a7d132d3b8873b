#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Sprite;
}

// Sweeps one picture from a point to another after a delay, slow at both ends, swelling to its
// peak scale halfway and shrinking back to nothing; hidden when done.
class LevelStartLabel {
public:
    LevelStartLabel(engine::Sprite* sprite, float peakScale);

    void activate(float delay, float duration, const engine::Vec2& from, const engine::Vec2& to);
    void tick(float dt);
    bool isActive() const { return active_; }

private:
    enum State { kWaiting = 0, kMoving = 1, kDone = 2 };

    engine::Sprite* sprite_;
    bool active_ = false;
    int state_ = kWaiting;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float time_ = 0.0f;
    float peakScale_;
    engine::Vec2 from_;
    engine::Vec2 to_;
};
