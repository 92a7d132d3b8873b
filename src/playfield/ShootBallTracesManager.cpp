/*
 * Lays fading dots along a shot and reuses them. addTracePoint takes a dot from the recycling list
 * and lights it, and tick ages the lit dots until they finish. The active flag lets tick return at
 * once while no dot is lit.
 */
#include "src/playfield/ShootBallTracesManager.h"

#include "src/playfield/Ball.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/sprites/Sprite.h"

bool ShootBallTracesManager::nextDotIsBig_ = false;

ShootBallTracesManager::TracePoint::TracePoint(VortelGameRoom* room)
    : sprite(VortelGameRoom::createSprite(room->getGameNode(), "WhiteBall.png", -1))
{
    sprite->setColor(engine::Color3B{200, 200, 200});
    sprite->setVisible(false);
    // A big dot is 0.4 of the ball's diameter and a small one 0.28: for a diameter of 50 and an
    // image 100 wide, the scales are 0.2 and 0.14.
    const float width = sprite->getContentSize().width;
    const float diameter = room->roomToSceneLength(2.0f * VortelGameRoom::kBallRadius);
    bigScale = width > 0.0f ? 0.4f * diameter / width : 1.0f;
    smallScale = 0.7f * bigScale;
}

ShootBallTracesManager::TracePoint::~TracePoint()
{
    VortelGameRoom::releasePlayFieldSprite(sprite);
}

// A reused dot still carries its last colour, size and age, so all of them are set again.
void ShootBallTracesManager::TracePoint::activate(VortelGameRoom* room, const engine::Vec2& roomPoint, bool big,
                                                  BallType type)
{
    active = true;
    elapsed = 0.0f;
    sprite->setPosition(room->roomToScenePosition(roomPoint));
    sprite->setVisible(true);
    sprite->setOpacity(kDotOpacity);
    sprite->setColor(Ball::getBallColor(type));
    sprite->setScale(big ? bigScale : smallScale);
}

void ShootBallTracesManager::TracePoint::tick(float dt)
{
    elapsed += dt;
    if (elapsed >= kDotLifetime) {
        active = false;
        sprite->setVisible(false);
        elapsed = kDotLifetime;
    }
    // Opacity falls straight from 150 to 0, as the lifetime is one second; the clamp above keeps
    // it from going negative.
    sprite->setOpacity(static_cast<float>(static_cast<int>((1.0f - elapsed) * kDotOpacity)));
}

void ShootBallTracesManager::addTracePoint(const engine::Vec2& roomPoint, BallType type)
{
    points_.take([this] { return std::make_unique<TracePoint>(room_); })
        .activate(room_, roomPoint, nextDotIsBig_, type);
    nextDotIsBig_ = !nextDotIsBig_;
    active_ = true;
}

void ShootBallTracesManager::tick(float dt)
{
    if (!active_) {
        return;
    }
    points_.recycleFinished([dt](TracePoint& point) {
        point.tick(dt);
        return !point.active;
    });
    if (points_.empty()) {
        active_ = false;
    }
}
