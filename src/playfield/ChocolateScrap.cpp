/*
 * Moves one sprite along a thrown path with random speed and fades it out. The constructor leaves
 * the sprite hidden, drop draws a new velocity and starts the flight, and tick advances it until
 * its lifetime ends. The same object can be dropped again, since drop resets everything but the
 * gravity and the scale.
 */
#include "src/playfield/ChocolateScrap.h"

#include "src/playfield/VortelGameRoom.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

ChocolateScrap::ChocolateScrap(VortelGameRoom* room, engine::Node* parent, const std::string& frameName, float scale)
    : room_(room), sprite_(VortelGameRoom::createSprite(parent, frameName.c_str(), 0)),
      gravity_(room->roomToSceneLength(VortelGameRoom::kGravity) *
               static_cast<float>(40u + engine::Random::systemRandom() % 40u) / 100.0f)
{
    sprite_->setScale(scale);
    sprite_->setVisible(false);
}

ChocolateScrap::~ChocolateScrap()
{
    VortelGameRoom::releasePlayFieldSprite(sprite_);
}

void ChocolateScrap::drop(const engine::Vec2& point, float rotation)
{
    // Sideways speed is 1000 to 1999 room units a second, to either side with equal chance; the
    // upward speed below is 2000 to 3999.
    float vx = room_->roomToSceneLength(static_cast<float>(1000u + engine::Random::systemRandom() % 1000u));
    if ((engine::Random::systemRandom() & 1u) != 0u) {
        vx = -vx;
    }
    const float vy = room_->roomToSceneLength(static_cast<float>(2000u + engine::Random::systemRandom() % 2000u));
    velocity_ = engine::Vec2(vx, vy);
    start_ = point;
    elapsed_ = 0.0f;
    flying_ = true;
    sprite_->setPosition(point);
    sprite_->setRotation(rotation);
    sprite_->setOpacity(255.0f);
    sprite_->setVisible(true);
}

void ChocolateScrap::tick(float dt)
{
    if (!flying_) {
        return;
    }
    float t = elapsed_ + dt;
    elapsed_ = t;
    // The position is worked out from the start and the total time, not added up per tick, so the
    // path does not depend on the frame rate.
    sprite_->setPosition(start_.x + t * velocity_.x, start_.y + t * velocity_.y + 0.5f * gravity_ * t * t);
    if (t >= kLifetime) {
        flying_ = false;
        sprite_->setVisible(false);
        // Without this clamp a late last tick would make the opacity below negative. The fade is
        // slow at first: at t = 0.5 it is still 0.75 * 255, about 191.
        t = kLifetime;
    }
    sprite_->setOpacity((1.0f - t * t) * 255.0f);
}
