/*
 * Flies one ball from its start point to the room's centre in fixed time steps and hands it to the
 * plate at the first confirmed contact. setPosition must come before activate, which builds the
 * path from the ball's current position; tick then moves the ball until it hits or the path ends.
 * The ball is borrowed from the room's pool for this object's lifetime, so the room must outlive
 * it.
 */
#include "src/playfield/PenaltyBall.h"

#include "src/playfield/Ball.h"
#include "src/playfield/BallsPool.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include <algorithm>
#include <cmath>

float PenaltyBall::deltaTime_ = 0.0f;

PenaltyBall::PenaltyBall(BallType type, VortelGameRoom* room)
    : room_(room), type_(type), ball_(room->getBallsPool()->getBall(type, nullptr)), path_(type),
      speed_(VortelGameRoom::kShootSpeed), plate_(room->getPlate())
{
    if (deltaTime_ <= 0.0f) {
        // Caps a step at one ball radius of travel, so contacts are not skipped, and at 0.03
        // seconds.
        deltaTime_ = std::min(VortelGameRoom::kBallRadius / speed_, 0.03f);
    }
}

PenaltyBall::~PenaltyBall()
{
    room_->getBallsPool()->recycleBall(ball_);
}

void PenaltyBall::setPosition(float radius, float angle)
{
    startRadius_ = radius;
    startAngle_ = angle;
    ball_->setPositionInRoom(engine::Vec2(radius * std::cos(angle), radius * std::sin(angle)));
}

engine::Vec2 PenaltyBall::getPositionInRoom() const
{
    return ball_->getPositionInRoom();
}

void PenaltyBall::activate()
{
    flying_ = true;
    ball_->show();
    const engine::Vec2 start = getPositionInRoom();
    // The second segment has no length; the flight ends at the centre.
    path_.setPathSegments({Segment(start, engine::Vec2()), Segment(engine::Vec2(), engine::Vec2())});
    duration_ = path_.getTotalLength() / speed_;
    elapsed_ = 0.0f;
    unstepped_ = 0.0f;
}

void PenaltyBall::tick(float dt)
{
    if (!flying_) {
        return;
    }
    // Time short of a full step is carried to the next tick, which keeps the flight independent of
    // the frame rate.
    unstepped_ += dt;
    const float step = deltaTime_;
    while (unstepped_ >= step) {
        elapsed_ += step;
        float progress = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
        if (progress > 1.0f) {
            flying_ = false;
            progress = 1.0f;
        }
        engine::Vec2 position;
        bool bounced = false;
        path_.getPosition(progress, position, bounced);
        ball_->setPositionInRoom(position);
        Segment move;
        engine::Vec2 point;
        bool hexagonHit = false;
        PlateCell* cell = nullptr;
        plate_->doCollisionDetectionWithBall(position, hexagonHit, cell);
        // The overlap test only says that the ball touches something; findPlateHit then looks back
        // a little over one step (1.2) for the contact itself. If it finds none, the flight goes
        // on.
        if ((hexagonHit || cell != nullptr) &&
            path_.findPlateHit(plate_, progress, 1.2f * step / duration_, move, point, hexagonHit, cell)) {
            flying_ = false;
            Vector direction = move.direction;
            if (hexagonHit) {
                plate_->onPenaltyBallHitHexagon(point, type_, direction);
            } else {
                // The angle is filled in on the local copy before the plate receives it.
                direction.calculateAngleInRadian();
                plate_->onPenaltyBallHitPlateBall(cell, point, type_, direction);
            }
            return;
        }
        unstepped_ -= step;
        if (!flying_) {
            return;
        }
    }
}
