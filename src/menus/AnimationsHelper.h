#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {
class Animation;
}

// Shared effects of the older screens.
class AnimationsHelper {
public:
    // A squash-and-stretch rocking of 1 s that settles at `scale` in both axes; a new,
    // autoreleased action each call.
    static engine::ActionInterval* getBubbleRockingAnimationAction(float scale);
    // The four-frame spinning coin of the older screens, 0.05 s a frame, retained; null when
    // the loaded atlases lack a frame.
    static engine::Animation* createCoinDroppingAnimation();
};
