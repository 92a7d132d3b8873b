#include "src/menus/AnimationsHelper.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

#include "engine/sprites/Animation.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "src/widgets/TextureExt.h"

#include <string>
#include <vector>

engine::ActionInterval* AnimationsHelper::getBubbleRockingAnimationAction(float scale)
{
    constexpr float kStep = 0.1f;
    // Each shape squashes one axis and stretches the other, a little less every time.
    struct Shape {
        float factor;
        bool squashY;
    };
    static const Shape kShapes[] = {{0.91f, true}, {0.93f, false}, {0.95f, true}, {0.96f, false}, {0.98f, true}};
    engine::ActionInterval* back = engine::EaseIn::create(engine::ScaleTo::create(kStep, scale), 2.0f);
    std::vector<engine::FiniteTimeAction*> steps;
    for (const Shape& shape : kShapes) {
        const float x = shape.squashY ? scale / shape.factor : scale * shape.factor;
        const float y = shape.squashY ? scale * shape.factor : scale / shape.factor;
        steps.push_back(engine::EaseOut::create(engine::ScaleTo::create(kStep, x, y), 2.0f));
        steps.push_back(steps.size() == 1 ? back : back->clone());
    }
    return engine::Sequence::create(steps);
}

engine::Animation* AnimationsHelper::createCoinDroppingAnimation()
{
    // The older screens hand the coin texture over with a nameless description, which adds no
    // frames: the frames come from whichever loaded atlas has them.
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::sharedInstance();
    cache.addSpriteFramesWithFile("", TextureExt::create("coin_dropping-hd", true, ".png"));
    std::vector<engine::SpriteFrame*> frames;
    for (int n = 1; n <= 4; ++n) {
        engine::SpriteFrame* frame = cache.spriteFrameByName("coin_drop0" + std::to_string(n) + ".png");
        if (frame == nullptr)
            return nullptr;
        frames.push_back(frame);
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, 0.05f);
    animation->retain();
    return animation;
}
