#pragma once

#include "src/playfield/BallShootPath.h"
#include "src/playfield/BallType.h"
#include "src/playfield/Vector.h"

#include "engine/math/Vec2.h"

#include <vector>

class Ball;
class RoundPlate;
class VortelGameRoom;

// The fired ball: flies its path at the shot speed in fixed sub-steps and, after every sub-step,
// asks the plate whether it touched the centre hexagon or a plate ball. The room reads the
// outcome flags after each tick.
class ShootBall {
public:
    // The shared sub-step length, set by the first shot made; reset only by the test hook.
    static float getDeltaTime() { return deltaTime_; }
    static void resetDeltaTimeForTesting() { deltaTime_ = 0.0f; }

    ShootBall(BallType type, VortelGameRoom* room);
    ~ShootBall();
    ShootBall(const ShootBall&) = delete;
    ShootBall& operator=(const ShootBall&) = delete;

    void shoot(const std::vector<Segment>& segments);
    void tick(float dt);

    engine::Vec2 getPositionInRoom() const;
    void setPositionInRoom(const engine::Vec2& p);
    void show();
    void hide();
    const Vector& getCurrentDirection() const { return currentDirection_; }
    const Vector& getDirectionOfLastBound() { return path_.getLastSegmentDirection(); }

    BallType getType() const { return type_; }
    bool isFlying() const { return flying_; }
    bool hasRanOffThePath() const { return ranOffThePath_; }
    bool hasHitHexagon() const { return hitHexagon_; }
    bool isAttached() const { return attached_; }
    int getBurstCount() const { return burstCount_; }
    float getElapsedTime() const { return elapsed_; }
    float getFlightDuration() const { return duration_; }
    const BallShootPath& getPath() const { return path_; }
    Ball* getBall() const { return ball_; }

private:
    // One sub-step at progress p; true when the flight ended in a hit.
    bool testPlateAt(const engine::Vec2& position, float progress);

    VortelGameRoom* room_;
    RoundPlate* plate_;
    BallType type_;
    Ball* ball_;
    bool flying_ = false;
    bool ranOffThePath_ = false;
    bool hitHexagon_ = false;
    bool attached_ = false;
    Vector currentDirection_;
    BallShootPath path_;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    float speed_;
    float accumulator_ = 0.0f;
    int burstCount_ = 0;
    static float deltaTime_;
};
