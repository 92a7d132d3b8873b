/*
 * Wraps a pooled ball and animates it through a small state machine: showUp waits out a delay and
 * then grows the ball, shiftUp moves and rescales it. Both set animating_, and tick clears it at
 * the end while state_ keeps its last value. While the ball grows or shifts, tick also checks
 * whether its type is still on the plate and, if not, swaps in another one.
 */
#include "src/playfield/CandidateBall.h"

#include "src/playfield/Ball.h"
#include "src/playfield/BallsPool.h"
#include "src/playfield/DropBallInfo.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include <algorithm>
#include <cmath>

CandidateBall::CandidateBall(VortelGameRoom* room, BallType type)
    : ball_(room->getBallsPool()->getBall(type, nullptr)), room_(room)
{
}

// The ball belongs to the pool, so it is handed back rather than deleted.
CandidateBall::~CandidateBall()
{
    room_->getBallsPool()->recycleBall(ball_);
}

// Leaves relativeScale_ alone: it is the size the growth settles at, set beforehand through
// setRelativeScale.
void CandidateBall::showUp(float delay)
{
    animating_ = true;
    ball_->show();
    applyScale(0.0f);
    ball_->setOpacity(0);
    state_ = State::Waiting;
    showUpDelay_ = delay;
    elapsed_ = 0.0f;
}

void CandidateBall::shiftUp(const engine::Vec2& fromPosition, float fromScale, const engine::Vec2& toPosition,
                            float toScale)
{
    ball_->setOpacity(255);
    state_ = State::Shifting;
    animating_ = true;
    elapsed_ = 0.0f;
    startPosition_ = fromPosition;
    endPosition_ = toPosition;
    startScale_ = fromScale;
    endScale_ = toScale;
    // Stored at once, so later type checks use the new slot's size.
    relativeScale_ = toScale;
    setPositionInRoom(fromPosition);
    applyScale(fromScale);
}

void CandidateBall::tick(float dt)
{
    if (!animating_) {
        return;
    }
    switch (state_) {
    case State::Waiting:
        elapsed_ += dt;
        if (elapsed_ >= showUpDelay_) {
            // Time beyond the delay is dropped; the growth starts from zero.
            elapsed_ = 0.0f;
            state_ = State::ShowingUp;
        }
        break;
    case State::ShowingUp: {
        elapsed_ += dt;
        float t = elapsed_ / kShowUpDuration;
        if (t >= 1.0f) {
            t = 1.0f;
            animating_ = false;
        }
        // A faded-out ball keeps its own opacity; the growth would otherwise make it visible
        // again.
        const int opacity = fadedOut_ ? ball_->getOpacity() : static_cast<int>(t * 255.0f);
        // Damped sine: about 0 at t = 0, overshooting to about 1.21 at t = 0.225, and within 0.001
        // of 1 at t = 1.
        const double elastic = std::pow(2.0, -10.0 * t) * std::sin((t - 0.1125) * 4.444 * 3.141592653589793) + 1.0;
        const float scale = static_cast<float>(elastic) * relativeScale_;
        ball_->setOpacity(opacity);
        applyScale(scale);
        checkBallTypesOnPlate(scale, opacity);
        break;
    }
    case State::Shifting: {
        elapsed_ += dt;
        float t = elapsed_ / kShiftDuration;
        if (t >= 1.0f) {
            t = 1.0f;
            animating_ = false;
        }
        const float scale = startScale_ + t * (endScale_ - startScale_);
        applyScale(scale);
        setPositionInRoom(startPosition_ + (endPosition_ - startPosition_) * t);
        checkBallTypesOnPlate(scale, 255);
        break;
    }
    case State::Idle:
        break;
    }
}

void CandidateBall::checkBallTypesOnPlate(float scale, int opacity)
{
    // An empty plate has no types to match, so the ball stays as it is.
    if (room_->getPlate()->getBallsCount() == 0 || room_->hasTheTypeOfBallOnPlate(ball_->getType())) {
        return;
    }
    const BallType replacement = room_->getRandomBallTypeOnPlate();
    if (replacement == BallType::None) {
        return;
    }
    Ball* old = ball_;
    ball_ = room_->getBallsPool()->getBall(replacement, nullptr);
    ball_->setPositionInRoom(old->getPositionInRoom());
    ball_->setScaleRelativeToOriginalScale(scale);
    ball_->setOpacity(opacity);
    ball_->show();
    // The old ball falls from where it stood. Its data is copied before recycleBall, which resets
    // it.
    DropBallInfo info;
    info.type = old->getType();
    info.position = old->getPositionInRoom();
    info.relativeScale = scale;
    room_->dropCandidateBall(info);
    room_->getBallsPool()->recycleBall(old);
}

void CandidateBall::checkBallTypesOnPlate()
{
    checkBallTypesOnPlate(relativeScale_, ball_->getOpacity());
}

void CandidateBall::setPositionInRoom(const engine::Vec2& point)
{
    ball_->setPositionInRoom(point);
}

engine::Vec2 CandidateBall::getPositionInRoom() const
{
    return ball_->getPositionInRoom();
}

void CandidateBall::setRelativeScale(float s)
{
    relativeScale_ = s;
    applyScale(s);
}

void CandidateBall::applyScale(float s)
{
    ball_->setScaleRelativeToOriginalScale(s);
}

engine::Color3B CandidateBall::getColor() const
{
    return ball_->getColor();
}

BallType CandidateBall::getType() const
{
    return ball_->getType();
}

void CandidateBall::fadeIn()
{
    ball_->fadeIn(kFadeDuration);
    fadedOut_ = false;
}

void CandidateBall::fadeOut()
{
    ball_->fadeOut(kFadeDuration);
    fadedOut_ = true;
}
