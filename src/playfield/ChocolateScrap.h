#pragma once

#include "engine/math/Vec2.h"

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine
class VortelGameRoom;

// One piece of broken chocolate thrown up and falling for one second while it fades.
class ChocolateScrap {
public:
    static constexpr float kLifetime = 1.0f;

    // Draws its gravity once, as 0.40 to 0.79 of the room's.
    ChocolateScrap(VortelGameRoom* room, engine::Node* parent, const std::string& frameName, float scale);
    ~ChocolateScrap();
    ChocolateScrap(const ChocolateScrap&) = delete;
    ChocolateScrap& operator=(const ChocolateScrap&) = delete;

    // Scene point; rotation in the engine's degrees.
    void drop(const engine::Vec2& point, float rotation);
    void tick(float dt);

    bool isFlying() const { return flying_; }
    float getGravity() const { return gravity_; }
    engine::Sprite* getSprite() const { return sprite_; }

private:
    VortelGameRoom* room_;
    engine::Sprite* sprite_;
    bool flying_ = false;
    float elapsed_ = 0.0f;
    float gravity_;
    engine::Vec2 start_;
    engine::Vec2 velocity_;
};
