/*
 * Turns the progress of an interval action into a frame of an Animation and sets it on the target
 * sprite. Starting resets the shown index and may save the sprite's current frame, each update
 * picks a frame from the elapsed time, and stopping puts the saved frame back. The animation and
 * the saved frame are both retained.
 */
#include "engine/sprites/Animate.h"

#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

#include <cmath>

namespace engine {

Animate::~Animate()
{
    if (animation_)
        animation_->release();
    if (originalFrame_)
        originalFrame_->release();
}

Animate* Animate::create(Animation* animation)
{
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (!animation)
        return false;
    animation->retain();
    animation_ = animation;
    // Three frames of 0.25 seconds over two loops last 1.5 seconds.
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate* Animate::clone() const
{
    return create(animation_);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so each restart sets its first frame even if the last run ended on
    // the same one.
    shownIndex_ = -1;
    if (originalFrame_) {
        originalFrame_->release();
        originalFrame_ = nullptr;
    }
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite->displayFrame();
        originalFrame_->retain();
    }
}

void Animate::stop()
{
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && originalFrame_)
        sprite->setSpriteFrame(originalFrame_);
    ActionInterval::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty())
        return;
    // The frame index over all loops, so a new loop shows its first frame again.
    const double loopDuration = animation_->getDuration();
    const unsigned loops = animation_->getLoops() > 0 ? animation_->getLoops() : 1;
    // These defaults, the last frame of the last loop, stand when t reaches 1, when all delays are
    // 0, or when rounding puts the time past the last delay.
    int index = static_cast<int>(frames.size()) - 1;
    int loop = static_cast<int>(loops) - 1;
    if (t < 1.0f && loopDuration > 0.0) {
        // With three frames of 0.25 seconds and two loops, t = 0.5 gives time 0.75, loop 1 and
        // inLoop 0, hence frame 0 and shown 3.
        double time = static_cast<double>(t) * loopDuration * loops;
        loop = static_cast<int>(std::floor(time / loopDuration));
        double inLoop = time - loop * loopDuration;
        double start = 0.0;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (inLoop < start + frames[i].delay) {
                index = static_cast<int>(i);
                break;
            }
            start += frames[i].delay;
        }
    }
    int shown = loop * static_cast<int>(frames.size()) + index;
    if (shown == shownIndex_)
        return;
    shownIndex_ = shown;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index)].frame);
}

} // namespace engine
