#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

// One small spinning spark flying out of a wall contact and shrinking away in 2 s.
class CollisionSpark {
public:
    // u is the UI scale: sparks are sized and paced in u points.
    CollisionSpark(engine::Node* node, int zOrder, float u);
    ~CollisionSpark();
    CollisionSpark(const CollisionSpark&) = delete;
    CollisionSpark& operator=(const CollisionSpark&) = delete;

    void emit(const engine::Vec2& origin, float spinDownTime);
    void tick(float dt);
    void setPosition(const engine::Vec2& point) { origin_ = point; }
    const engine::Vec2& getOrigin() const { return origin_; }

    bool isFinished() const { return finished_; }
    float getAngularSpeed() const { return omega_; }
    float getAngularDeceleration() const { return angularDeceleration_; }
    engine::Sprite* getSprite() const { return sprite_; }

private:
    engine::Sprite* sprite_;
    float u_;
    engine::Vec2 origin_;
    engine::Vec2 startVelocity_;
    engine::Vec2 deceleration_;
    float elapsed_ = 0.0f;
    float lifetime_ = 0.0f;
    float startScale_;
    // Radians, counter-clockwise.
    float startAngle_ = 0.0f;
    float omega_ = 0.0f;
    float angularDeceleration_ = 0.0f;
    bool finished_ = true;
};
