/*
 * Holds the state of a frame-by-frame animation: elapsed time picks the frame index, and one scale
 * is shared by all the frames. The sprites are made in the constructor and released in the
 * destructor, so a copy would release them twice.
 */
#pragma once

#include <array>

namespace engine {
class Sprite;
}
class VortelGameRoom;

// The key turning inside the centre hexagon: 60 frames at 10 per second, grown in with the plate.
class CenterKey {
public:
    static constexpr int kFrameCount = 60;
    static constexpr float kFrameDuration = 0.1f;

    explicit CenterKey(VortelGameRoom* room);
    ~CenterKey();
    CenterKey(const CenterKey&) = delete;
    CenterKey& operator=(const CenterKey&) = delete;

    void tick(float dt);
    void scaleWhenShowUp(float k);
    void hide();

    bool isAnimating() const { return animating_; }
    int getFrameIndex() const { return frameIndex_; }
    float getScale() const { return scale_; }
    engine::Sprite* getFrame(int i) const { return frames_[i]; }

private:
    bool animating_ = true;
    float elapsed_ = 0.0f;
    // Index of the one visible frame; tick compares against it and swaps sprites only on a change.
    int frameIndex_ = 0;
    // Scale at k = 1; scale_ is this times the last k.
    float baseScale_ = 1.0f;
    float scale_ = 0.0f;
    std::array<engine::Sprite*, kFrameCount> frames_{};
};
