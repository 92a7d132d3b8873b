#include "src/play/LevelStartAnimator.h"

LevelStartAnimator::LevelStartAnimator(VortelGameDirector* director) : director_(director) {}

void LevelStartAnimator::activate(int)
{
    active_ = true;
    time_ = 0.0f;
}

void LevelStartAnimator::tick(float dt)
{
    if (!active_) {
        return;
    }
    time_ += dt;
    if (time_ >= kSweepEnd) {
        active_ = false;
    }
}
