#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace engine {

class SpriteFrame;

// Sprite frames, each shown for its own delay in seconds, played `loops` times by Animate.
class Animation : public Ref {
public:
    struct Frame {
        SpriteFrame* frame;
        float delay;
    };

    Animation() = default;
    ~Animation() override;

    static Animation* create();
    // Every frame gets `delay`.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops = 1);
    bool init() { return true; }

    // A negative delay counts as 0; null frames are ignored.
    void addSpriteFrame(SpriteFrame* frame, float delay);
    const std::vector<Frame>& getFrames() const { return frames_; }
    // One loop.
    float getDuration() const;
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Whether the sprite gets back the frame it showed before the animation, when it stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    std::vector<Frame> frames_;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
