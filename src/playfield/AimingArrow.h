#pragma once

#include "src/playfield/AimTween.h"
#include "src/playfield/Segment.h"

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace engine {
class Sprite;
}
class VortelGameRoom;

// Points from the shooter towards the aim, never past the first bounce; grows and fades at fixed
// speeds and takes the colour of the ball in the shooter.
class AimingArrow {
public:
    static constexpr float kLengthSpeedInRoom = 50000.0f;
    static constexpr float kOpacitySpeed = 1275.0f;

    explicit AimingArrow(VortelGameRoom* room);
    ~AimingArrow();
    AimingArrow(const AimingArrow&) = delete;
    AimingArrow& operator=(const AimingArrow&) = delete;

    // Aim point in room units; nothing happens without segments.
    void setTouchPosition(const engine::Vec2& aimPoint, const std::vector<Segment>& segments);
    void hide();
    void tick(float dt);

    bool isActive() const { return active_; }
    bool isHiding() const { return hiding_; }
    float getCurrentLength() const { return length_.current(); }
    float getTargetLength() const { return length_.target(); }
    float getCurrentOpacity() const { return opacity_.current(); }
    float getAngle() const { return angle_; }
    engine::Sprite* getBodySprite() const { return body_; }
    engine::Sprite* getHeadSprite() const { return head_; }

private:
    void createSprites();
    void layOut();

    VortelGameRoom* room_;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* head_ = nullptr;
    float angle_ = 0.0f;
    AimTween length_;
    float lengthSpeed_;
    AimTween opacity_;
    bool active_ = false;
    bool hiding_ = false;
    engine::Color3B lastColor_{255, 255, 255};
};
