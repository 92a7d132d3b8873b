/*
 * Moves a pooled ball along its shot path and decides how the flight ends. shoot must supply the
 * path before tick does anything. Each tick spends its time in equal sub-steps: a step past the
 * path's end stops the ball there, otherwise the ball is moved and testPlateAt may end the flight
 * on the hexagon or on a plate ball. The stretch covered in the tick is then marked with trace
 * dots.
 */
#include "src/playfield/ShootBall.h"

#include "src/playfield/Ball.h"
#include "src/playfield/BallsPool.h"
#include "src/playfield/PlateCell.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/ShootBallTracesManager.h"
#include "src/playfield/VortelGameRoom.h"

#include "src/foundation/SoundManager.h"

#include <algorithm>

float ShootBall::deltaTime_ = 0.0f;

ShootBall::ShootBall(BallType type, VortelGameRoom* room)
    : room_(room), plate_(room->getPlate()), type_(type), ball_(room->getBallsPool()->getBall(type, nullptr)),
      path_(type), speed_(VortelGameRoom::kShootSpeed)
{
    // A sub-step is the time to fly one ball radius, capped at 0.03 s, so the ball never advances
    // more than a radius between two plate tests.
    if (deltaTime_ <= 0.0f) {
        deltaTime_ = std::min(VortelGameRoom::kBallRadius / speed_, 0.03f);
    }
}

ShootBall::~ShootBall()
{
    room_->getBallsPool()->recycleBall(ball_);
}

void ShootBall::shoot(const std::vector<Segment>& segments)
{
    path_.setPathSegments(segments);
    elapsed_ = 0.0f;
    flying_ = true;
    duration_ = path_.getTotalLength() / speed_;
    accumulator_ = 0.0f;
}

void ShootBall::tick(float dt)
{
    if (!flying_) {
        return;
    }
    accumulator_ += dt;
    const float s = deltaTime_;
    const float startElapsed = elapsed_;
    // Left-over time waits for the next tick, which keeps the step length independent of the frame
    // rate: with 0.01 s steps, a 0.025 s frame makes two and carries 0.005.
    while (accumulator_ >= s) {
        elapsed_ += s;
        accumulator_ -= s;
        // A path without length has duration 0; the value 2 sends it straight to the end-of-path
        // branch, so testPlateAt never divides by a zero duration.
        float progress = duration_ > 0.0f ? elapsed_ / duration_ : 2.0f;
        bool bounced = false;
        engine::Vec2 position;
        if (progress > 1.0f) {
            // Off the end: the ball rests at the path's end and the rest of the frame's sub-steps
            // only knock, untested against the plate, so it is attached or back in the waiting
            // team, never both.
            ranOffThePath_ = true;
            flying_ = false;
            path_.getPosition(1.0f, position, bounced);
            setPositionInRoom(position);
            SoundManager::sharedInstance()->playBallHitWallSound();
            while (accumulator_ >= s) {
                accumulator_ -= s;
                SoundManager::sharedInstance()->playBallHitWallSound();
            }
            break;
        }
        path_.getPosition(progress, position, bounced);
        if (bounced) {
            SoundManager::sharedInstance()->playBallHitWallSound();
        }
        setPositionInRoom(position);
        if (testPlateAt(position, progress)) {
            break;
        }
    }
    if (duration_ > 0.0f) {
        for (const BallShootPath::TracePoint& trace :
             path_.addTracePointsBetweenProgress(startElapsed / duration_, elapsed_ / duration_)) {
            room_->getShootBallTracesManager()->addTracePoint(trace.point, type_);
        }
    }
}

bool ShootBall::testPlateAt(const engine::Vec2& position, float progress)
{
    Segment move;
    engine::Vec2 point;
    bool hexagonHit = false;
    PlateCell* cell = nullptr;
    plate_->doCollisionDetectionWithBall(position, hexagonHit, cell);
    if (cell != nullptr) {
        SoundManager::sharedInstance()->playBallHitWallSound();
    }
    // The overlap found above is only a first filter; findPlateHit must confirm it and supplies
    // the move and the point. Its window is 1.2 sub-steps as a share of the flight: 0.01 s steps
    // in a 0.5 s flight give 0.024.
    if ((!hexagonHit && cell == nullptr) ||
        !path_.findPlateHit(plate_, progress, 1.2f * deltaTime_ / duration_, move, point, hexagonHit, cell)) {
        return false;
    }
    flying_ = false;
    // The hexagon takes precedence when a cell was found as well, so the ball is then not
    // attached.
    if (hexagonHit) {
        hitHexagon_ = true;
        plate_->stopRotating();
        currentDirection_ = move.direction;
    } else {
        attached_ = true;
        Vector direction = move.direction;
        direction.calculateAngleInRadian();
        plate_->onShootBallHitPlateBall(cell, point, type_, direction, burstCount_);
    }
    return true;
}

engine::Vec2 ShootBall::getPositionInRoom() const
{
    return ball_ != nullptr ? ball_->getPositionInRoom() : engine::Vec2();
}

void ShootBall::setPositionInRoom(const engine::Vec2& p)
{
    if (ball_ != nullptr) {
        ball_->setPositionInRoom(p);
    }
}

void ShootBall::show()
{
    if (ball_ != nullptr) {
        ball_->show();
    }
}

void ShootBall::hide()
{
    if (ball_ != nullptr) {
        ball_->hide();
    }
}
