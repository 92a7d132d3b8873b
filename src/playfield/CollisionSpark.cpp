/*
 * Flies one spark in a random direction, slowing, spinning and shrinking until it vanishes. The
 * constructor only prepares a hidden sprite; emit draws direction and spin and starts the clock,
 * and tick computes each value from the total time since then. A finished spark can be emitted
 * again, because emit resets its whole motion state.
 */
#include "src/playfield/CollisionSpark.h"

#include "src/playfield/Vector.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {

constexpr float kPi = static_cast<float>(Vector::kPi);
constexpr float kSpeed = 200.0f;

float toRadians(unsigned degrees)
{
    return static_cast<float>(degrees) * kPi / 180.0f;
}

float toEngineDegrees(float radians)
{
    // Angles here run counter-clockwise while the engine's degrees run clockwise, hence the minus
    // sign.
    return -radians * 180.0f / kPi;
}

} // namespace

CollisionSpark::CollisionSpark(engine::Node* node, int zOrder, float u)
    : sprite_(VortelGameRoom::createSprite(node, "SparkParticle.png", zOrder)), u_(u), startScale_(0.5f * u)
{
    sprite_->setVisible(false);
}

CollisionSpark::~CollisionSpark()
{
    VortelGameRoom::releasePlayFieldSprite(sprite_);
}

void CollisionSpark::emit(const engine::Vec2& origin, float spinDownTime)
{
    origin_ = origin;
    sprite_->setPosition(origin);
    sprite_->setVisible(true);
    sprite_->setOpacity(255.0f);
    sprite_->setColor(engine::Color3B{255, 255, 0});
    sprite_->setScale(startScale_);
    const float theta = toRadians(engine::Random::systemRandom() % 360u);
    const engine::Vec2 unit(std::cos(theta), std::sin(theta));
    startVelocity_ = unit * (kSpeed * u_);
    // Opposite to the velocity, so the path stays a straight line. The spark stops after 2 s,
    // having gone 200 * 2 - 0.5 * 100 * 4 = 200 u points.
    deceleration_ = unit * (-100.0f * u_);
    // Speed over deceleration: the u of both cancels.
    lifetime_ = kSpeed / 100.0f;
    // Between 0.5 and 1.49 pi radians a second, before the random choice of direction.
    omega_ = static_cast<float>(engine::Random::systemRandom() % 100u) / 100.0f * kPi + kPi / 2.0f;
    if ((engine::Random::systemRandom() & 1u) != 0u) {
        omega_ = -omega_;
    }
    // Brings the spin to zero exactly at spinDownTime, which must not be zero.
    angularDeceleration_ = -omega_ / spinDownTime;
    startAngle_ = toRadians(engine::Random::systemRandom() % 360u);
    sprite_->setRotation(toEngineDegrees(startAngle_));
    elapsed_ = 0.0f;
    finished_ = false;
}

void CollisionSpark::tick(float dt)
{
    if (finished_) {
        return;
    }
    const float t = elapsed_ + dt;
    elapsed_ = t;
    const engine::Vec2 displacement = startVelocity_ * t + deceleration_ * (0.5f * t * t);
    // The spin slows to a stop and then holds its last angle.
    if ((omega_ + t * angularDeceleration_) * omega_ > 0.0f) {
        // The test multiplies by omega_ so that it works for both directions of spin. With omega_
        // = 3 and a spin-down of 1 s, t = 0.5 gives a turn of 1.5 - 0.375 = 1.125 radians.
        sprite_->setRotation(toEngineDegrees(startAngle_ + omega_ * t + 0.5f * angularDeceleration_ * t * t));
    }
    sprite_->setPosition(origin_ + displacement);
    sprite_->setScale(startScale_ * (1.0f - t / lifetime_));
    if (t >= lifetime_) {
        finished_ = true;
        sprite_->setVisible(false);
    }
}
