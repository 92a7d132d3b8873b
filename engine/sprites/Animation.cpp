/*
 * Keeps a list of sprite frames with their delays, holding a reference to each frame from the time
 * it is added until the animation is destroyed.
 */
#include "engine/sprites/Animation.h"

#include "engine/sprites/SpriteFrame.h"

namespace engine {

Animation::~Animation()
{
    for (Frame& entry : frames_)
        entry.frame->release();
}

Animation* Animation::create()
{
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame, delay);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delay)
{
    if (!frame)
        return;
    frame->retain();
    frames_.push_back(Frame{frame, delay > 0.0f ? delay : 0.0f});
}

// Summed afresh on each call, so frames added later count; an animation without frames lasts 0
// seconds.
float Animation::getDuration() const
{
    float total = 0.0f;
    for (const Frame& entry : frames_)
        total += entry.delay;
    return total;
}

} // namespace engine
