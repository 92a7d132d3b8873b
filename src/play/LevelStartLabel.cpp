/*
 * Runs a two-stage timer for one sprite: tick waits out the delay, then moves and scales the
 * sprite until the duration is used up. Calling activate again rewinds both stages.
 */
#include "src/play/LevelStartLabel.h"

#include "engine/sprites/Sprite.h"

#include <cmath>

LevelStartLabel::LevelStartLabel(engine::Sprite* sprite, float peakScale) : sprite_(sprite), peakScale_(peakScale)
{
}

void LevelStartLabel::activate(float delay, float duration, const engine::Vec2& from, const engine::Vec2& to)
{
    time_ = 0.0f;
    state_ = kWaiting;
    delay_ = delay;
    duration_ = duration;
    from_ = from;
    to_ = to;
    active_ = true;
}

void LevelStartLabel::tick(float dt)
{
    if (!active_) {
        return;
    }
    time_ += dt;
    if (state_ == kWaiting) {
        if (time_ >= delay_) {
            state_ = kMoving;
            // The clock restarts for the move, so time past the delay is dropped and the sweep
            // begins exactly at from_.
            time_ = 0.0f;
            sprite_->setPosition(from_);
            sprite_->setVisible(true);
            sprite_->setScale(0.0f);
        }
        return;
    }
    if (state_ != kMoving) {
        return;
    }
    // A zero or negative duration jumps straight to the end instead of dividing by it.
    float u = duration_ > 0.0f ? time_ / duration_ : 1.0f;
    if (u >= 1.0f) {
        u = 1.0f;
        state_ = kDone;
        active_ = false;
    }
    // Eases both ends: u = 0.25 gives 0.0625 / 0.625 = 0.1, u = 0.5 gives 0.5, and u = 1 gives
    // exactly 1.
    const float f = u * u / (u * u + (1.0f - u) * (1.0f - u));
    sprite_->setPosition(to_ * f + from_ * (1.0f - f));
    sprite_->setScale(static_cast<float>(std::sin(static_cast<double>(u) * M_PI) * peakScale_));
    if (!active_) {
        sprite_->setVisible(false);
    }
}
