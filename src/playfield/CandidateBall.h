#pragma once

#include "src/playfield/BallType.h"

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

class Ball;
class VortelGameRoom;

// One ball of the waiting team: shows up with an elastic grow after a delay, shifts from slot to
// slot, and swaps itself for a colour still on the plate when its own colour has gone.
class CandidateBall {
public:
    enum class State { Idle, Waiting, ShowingUp, Shifting };

    static constexpr float kShowUpDuration = 0.8f;
    static constexpr float kShiftDuration = 0.5f;
    static constexpr float kFadeDuration = 0.5f;

    CandidateBall(VortelGameRoom* room, BallType type);
    ~CandidateBall();
    CandidateBall(const CandidateBall&) = delete;
    CandidateBall& operator=(const CandidateBall&) = delete;

    void showUp(float delay);
    void shiftUp(const engine::Vec2& fromPosition, float fromScale, const engine::Vec2& toPosition, float toScale);
    void tick(float dt);
    void checkBallTypesOnPlate(float scale, int opacity);
    void checkBallTypesOnPlate();

    void setPositionInRoom(const engine::Vec2& point);
    engine::Vec2 getPositionInRoom() const;
    void setRelativeScale(float s);
    float getRelativeScale() const { return relativeScale_; }
    engine::Color3B getColor() const;
    BallType getType() const;
    void fadeIn();
    void fadeOut();

    State getState() const { return state_; }
    bool isAnimating() const { return animating_; }
    bool isFadedOut() const { return fadedOut_; }
    float getShowUpDelay() const { return showUpDelay_; }
    Ball* getBall() const { return ball_; }

private:
    // The ball's own scale, without changing the stored relative scale.
    void applyScale(float s);

    State state_ = State::Idle;
    Ball* ball_;
    VortelGameRoom* room_;
    bool animating_ = false;
    bool fadedOut_ = false;
    engine::Vec2 startPosition_;
    engine::Vec2 endPosition_;
    float startScale_ = 1.0f;
    float endScale_ = 1.0f;
    float showUpDelay_ = 0.0f;
    float elapsed_ = 0.0f;
    float relativeScale_ = 1.0f;
};
