/*
 * Throws a pooled ball off the field and fades it. The ball is taken in the constructor and given
 * back in the destructor; in between, setPositionInRoom must come before drop, which keeps the
 * start point it finds. Each tick then works out the position in room units and converts it to the
 * scene. The ball pointer is checked before each use, so the motion runs even without a ball.
 */
#include "src/playfield/DropBall.h"

#include "src/playfield/Ball.h"
#include "src/playfield/BallsPool.h"
#include "src/playfield/VortelGameRoom.h"

#include <algorithm>

namespace {

BallCoverInfo coversOf(const DropBallInfo& info)
{
    BallCoverInfo covers = info.covers;
    if (!covers.shutter) {
        covers.shutterOpened = true;
    }
    return covers;
}

} // namespace

DropBall::DropBall(VortelGameRoom* room, const DropBallInfo& info) : room_(room), gravity_(VortelGameRoom::kGravity)
{
    const BallCoverInfo covers = coversOf(info);
    ball_ = room_->getBallsPool()->getBall(info.type, &covers);
}

DropBall::~DropBall()
{
    room_->getBallsPool()->recycleBall(ball_);
}

void DropBall::setPositionInRoom(const engine::Vec2& point)
{
    startPosition_ = point;
    position_ = point;
    if (ball_ != nullptr) {
        ball_->setPositionInRoom(point);
    }
}

void DropBall::show()
{
    if (ball_ != nullptr) {
        ball_->show();
    }
}

void DropBall::setRelativeScale(float s)
{
    if (ball_ != nullptr) {
        ball_->setScaleRelativeToOriginalScale(s);
    }
}

void DropBall::drop(const Vector& velocity, float startScale)
{
    t_ = 0.0f;
    falling_ = true;
    vx0_ = velocity.x;
    vy0_ = velocity.y;
    vx_ = vx0_;
    brake_ = -0.2f * vx0_;
    startScale_ = startScale;
    // Growth takes half a second per unit of missing scale: from 0.5 it lasts 0.25 s, from 0.8
    // only 0.1 s.
    scaleDuration_ = (1.0f - startScale_) * 0.5f;
    setRelativeScale(startScale_);
    if (ball_ != nullptr) {
        ball_->bringToFront();
        ball_->onDropped();
    }
}

void DropBall::tick(float dt)
{
    if (!falling_) {
        return;
    }
    t_ += dt;
    vx_ += t_ * brake_;
    brake_ = -0.1f * vx_;
    // Braking must not send the ball back the other way, so a speed that reaches zero or changes
    // sign against the throw is set to zero.
    if (vx_ * vx0_ <= 0.0f) {
        vx_ = 0.0f;
    }
    position_.x += vx_ * dt;
    // Taken from the start point and total time, unlike x, which is summed tick by tick.
    position_.y = startPosition_.y + vy0_ * t_ + 0.5f * gravity_ * t_ * t_;
    // Also guards the division: a start scale of 1 makes scaleDuration_ zero.
    if (startScale_ != 1.0f) {
        setRelativeScale(startScale_ + (1.0f - startScale_) * std::min(1.0f, t_ / scaleDuration_));
    }
    if (ball_ != nullptr) {
        ball_->setPositionInScene(room_->roomToScenePosition(position_));
    }
    if (t_ >= kLifetime) {
        falling_ = false;
    }
    if (ball_ != nullptr) {
        // The min keeps the opacity from going negative when the last tick overshoots. At t_ =
        // 0.25 it is 191.
        ball_->setOpacity(static_cast<int>((1.0f - std::min(t_, kLifetime)) * 255.0f));
    }
}
