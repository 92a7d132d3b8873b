#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Node;
class Sprite;
}

// The starter-pack icon of the level map and the leaderboard. Its nodes live in the host's
// tree; the host owns this object. So far no offer window opens, so the icon stays hidden.
class SalesPromotionStarterPackButton {
public:
    SalesPromotionStarterPackButton(engine::Node* parent, const engine::Vec2& position, float scale, int z);

    void tick(float dt);
    bool isVisible() const;
    engine::Sprite* getButtonSprite() const { return icon_; }

private:
    engine::Sprite* icon_ = nullptr;
};
