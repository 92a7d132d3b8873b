#pragma once

#include "src/playfield/ChocolateScrapsPackPool.h"

#include "engine/math/Vec2.h"

class VortelGameRoom;

// Scraps of expand chocolate: four pieces a ball.
class ExpandChocolateScrapsManager {
public:
    explicit ExpandChocolateScrapsManager(VortelGameRoom* room);

    // Scene point and the expand sprite's rotation in degrees.
    void drop(const engine::Vec2& point, float rotation);
    void tick(float dt);

    bool isActive() const { return active_; }
    const ChocolateScrapsPackPool& getPacks() const { return packs_; }

private:
    bool active_ = false;
    float scale_;
    ChocolateScrapsPackPool packs_;
};
