#pragma once

#include "src/playfield/BallShootPath.h"
#include "src/playfield/BallType.h"

#include "engine/math/Vec2.h"

class Ball;
class RoundPlate;
class VortelGameRoom;

// A ball that flies in from outside the room straight at the plate centre and attaches where
// it first meets the plate, without matching.
class PenaltyBall {
public:
    // The shared step length, set by the first penalty ball made; reset only by the test hook.
    static float getDeltaTime() { return deltaTime_; }
    static void resetDeltaTimeForTesting() { deltaTime_ = 0.0f; }

    PenaltyBall(BallType type, VortelGameRoom* room);
    ~PenaltyBall();
    PenaltyBall(const PenaltyBall&) = delete;
    PenaltyBall& operator=(const PenaltyBall&) = delete;

    void setPosition(float radius, float angle);
    engine::Vec2 getPositionInRoom() const;
    void activate();
    void tick(float dt);

    bool isFlying() const { return flying_; }
    BallType getType() const { return type_; }
    float getStartRadius() const { return startRadius_; }
    float getStartAngle() const { return startAngle_; }
    float getElapsedTime() const { return elapsed_; }
    float getUnsteppedTime() const { return unstepped_; }

private:
    VortelGameRoom* room_;
    BallType type_;
    Ball* ball_;
    float startRadius_ = 0.0f;
    float startAngle_ = 0.0f;
    bool flying_ = false;
    BallShootPath path_;
    float speed_;
    float duration_ = 0.0f;
    RoundPlate* plate_;
    float elapsed_ = 0.0f;
    float unstepped_ = 0.0f;
    static float deltaTime_;
};
