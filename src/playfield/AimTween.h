#pragma once

// A value animated linearly from a start to a target over a duration, as the aim displays
// animate their length and opacity.
class AimTween {
public:
    // From the current value to target at speed units per second.
    void start(float target, float speed)
    {
        start_ = current_;
        target_ = target;
        duration_ = speed > 0.0f ? (target > start_ ? target - start_ : start_ - target) / speed : 0.0f;
        elapsed_ = 0.0f;
    }
    void advance(float dt)
    {
        elapsed_ += dt;
        const float f = duration_ > 0.0f ? (elapsed_ / duration_ < 1.0f ? elapsed_ / duration_ : 1.0f) : 1.0f;
        current_ = start_ + f * (target_ - start_);
    }
    bool isComplete() const { return elapsed_ >= duration_; }
    void set(float value) { current_ = value; }
    float current() const { return current_; }
    float target() const { return target_; }
    float duration() const { return duration_; }

private:
    float current_ = 0.0f;
    float start_ = 0.0f;
    float target_ = 0.0f;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
};
