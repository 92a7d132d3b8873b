/*
 * Holds the state of one burst: a clock, the indices of the current picture and scale key, and the
 * sprites and keys they select from.
 */
#pragma once

#include "engine/math/Vec2.h"

#include <array>

namespace engine {
class Sprite;
}
class VortelGameRoom;

// The five-frame flash where a plate ball bursts, on a keyed scale curve; 0.3333 s long.
class BurstBallParticle {
public:
    static constexpr int kFrameCount = 5;
    static constexpr int kKeyCount = 6;
    static constexpr float kFadeStart = 0.3f;
    static constexpr float kFadeEnd = 0.3333f;

    explicit BurstBallParticle(VortelGameRoom* room);
    ~BurstBallParticle();
    BurstBallParticle(const BurstBallParticle&) = delete;
    BurstBallParticle& operator=(const BurstBallParticle&) = delete;

    // Scene point.
    void activate(const engine::Vec2& point);
    // Hides every frame and restores full opacity; the active flag and the clock are left alone
    // until activate.
    void reset();
    void tick(float dt);

    bool isActive() const { return active_; }
    int getFrameIndex() const { return frameIndex_; }
    engine::Sprite* getFrame(int i) const { return frames_[i]; }

private:
    struct ScaleKey {
        float time;
        float scale;
    };

    bool active_ = false;
    float elapsed_ = 0.0f;
    // Times must rise strictly, because tick divides by the gap between neighbours.
    std::array<ScaleKey, kKeyCount> keys_{};
    std::array<engine::Sprite*, kFrameCount> frames_{};
    int frameIndex_ = 0;
    int keyIndex_ = 0;
};
