#pragma once

#include "src/playfield/DropBallInfo.h"
#include "src/playfield/Vector.h"

#include "engine/math/Vec2.h"

class Ball;
class VortelGameRoom;

// One ball thrown off the play field: a braked sideways motion and an exact parabola for one
// second of frame time while it fades out. It holds its ball from the pool until destroyed.
class DropBall {
public:
    static constexpr float kLifetime = 1.0f;

    DropBall(VortelGameRoom* room, const DropBallInfo& info);
    ~DropBall();
    DropBall(const DropBall&) = delete;
    DropBall& operator=(const DropBall&) = delete;

    void setPositionInRoom(const engine::Vec2& point);
    void show();
    void setRelativeScale(float s);
    void drop(const Vector& velocity, float startScale);
    void tick(float dt);

    bool isFalling() const { return falling_; }
    Ball* getBall() const { return ball_; }
    const engine::Vec2& getPosition() const { return position_; }
    float getHorizontalVelocity() const { return vx_; }

private:
    VortelGameRoom* room_;
    Ball* ball_;
    bool falling_ = false;
    float t_ = 0.0f;
    float brake_ = 0.0f;
    float gravity_;
    engine::Vec2 startPosition_;
    engine::Vec2 position_;
    float vx0_ = 0.0f;
    float vy0_ = 0.0f;
    float vx_ = 0.0f;
    float startScale_ = 1.0f;
    float scaleDuration_ = 0.0f;
};
