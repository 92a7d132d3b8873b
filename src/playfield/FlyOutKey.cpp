/*
 * Makes a key and its glow swell out of the middle of the room while they spin ever more slowly
 * and fade. Both sprites are placed hidden by the constructor, shown by activate, and then given
 * the same scale, rotation and opacity by tick until the duration is over.
 */
#include "src/playfield/FlyOutKey.h"

#include "src/playfield/Vector.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/sprites/Sprite.h"

FlyOutKey::FlyOutKey(VortelGameRoom* room)
    : key_(VortelGameRoom::createSprite(room->getGameNode(), "LevelKey.png", 3)),
      glow_(VortelGameRoom::createSprite(room->getParticlesNode(), "LevelKeyGlow.png", 0)),
      spinSpeed_(static_cast<float>(3.0 * Vector::kPi))
{
    const engine::Vec2 centre = room->roomToScenePosition(engine::Vec2());
    const float width = key_->getContentSize().width;
    // The key starts 1.5 ball radii wide and ends at 20 times that, 30 radii. The glow takes the
    // same scale factors, whatever its own width.
    startScale_ = width > 0.0f ? 1.5f * room->roomToSceneLength(VortelGameRoom::kBallRadius) / width : 1.0f;
    endScale_ = 20.0f * startScale_;
    for (engine::Sprite* sprite : {key_, glow_}) {
        sprite->setPosition(centre);
        sprite->setVisible(false);
    }
}

FlyOutKey::~FlyOutKey()
{
    VortelGameRoom::releasePlayFieldSprite(key_);
    VortelGameRoom::releasePlayFieldSprite(glow_);
}

void FlyOutKey::activate()
{
    active_ = true;
    for (engine::Sprite* sprite : {key_, glow_}) {
        sprite->setScale(startScale_);
        sprite->setOpacity(255.0f);
        sprite->setVisible(true);
    }
    deceleration_ = -0.5f * spinSpeed_;
}

void FlyOutKey::tick(float dt)
{
    if (!active_) {
        return;
    }
    elapsed_ += dt;
    float p = elapsed_ / kDuration;
    if (p >= 1.0f) {
        // The clamp lets this last tick still run through, leaving the sprites at exactly the end
        // scale and zero opacity.
        p = 1.0f;
        active_ = false;
    }
    angle_ += spinSpeed_ * dt;
    spinSpeed_ += deceleration_ * dt;
    // Braking follows the current speed, so the spin dies away smoothly without reversing at
    // normal frame times. From 3 pi, a tick of 0.1 s leaves 2.85 pi.
    deceleration_ = -0.5f * spinSpeed_;
    for (engine::Sprite* sprite : {key_, glow_}) {
        // Squaring p starts the growth and the fade gently: halfway through, the scale is 5.75
        // times the start and the opacity about 191.
        sprite->setScale(startScale_ + p * p * (endScale_ - startScale_));
        sprite->setRotation(static_cast<float>(angle_ * 180.0 / Vector::kPi));
        sprite->setOpacity((1.0f - p * p) * 255.0f);
    }
}
