#pragma once

#include "engine/actions/ActionInterval.h"

// Keeps moving its target by random offsets within a range and back, at a speed, for its
// duration. The moves run on the target as one action tagged kShakeTag; when the shake stops
// (by stopShaking, a speed of 0, or the end of the action) the target is put back.
class ShakeAction : public engine::ActionInterval {
public:
    static constexpr int kShakeTag = 101;

    static ShakeAction* actionWithDuration(float duration, float range, float speed);
    static ShakeAction* actionWithDuration(float duration, float rangeX, float rangeY, float speed);
    bool init(float duration, float rangeX, float rangeY, float speed);

    ShakeAction* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override { (void)t; }

    void stopShaking();
    // 0 stops the shake; any other speed applies from the next move.
    void setSpeed(float speed);
    float getSpeed() const { return speed_; }
    bool isStopped() const { return stopped_; }

private:
    void shakeOnce();

    float rangeX_ = 0.0f;
    float rangeY_ = 0.0f;
    float speed_ = 10.0f;
    engine::Vec2 startPosition_;
    engine::Node* shaken_ = nullptr;
    bool stopped_ = false;
};
