#pragma once

#include "src/playfield/ChocolateScrapsPackPool.h"

#include "engine/math/Vec2.h"

class VortelGameRoom;

// Scraps of the bottom (8 pieces) and second (3 pieces) chocolate layers.
class ChocolateScrapsManager {
public:
    explicit ChocolateScrapsManager(VortelGameRoom* room);

    // Scene point and the chocolate sprite's rotation in degrees.
    void dropBottomLayerScraps(const engine::Vec2& point, float rotation);
    void dropSecondLayerScraps(const engine::Vec2& point, float rotation);
    void tick(float dt);
    // The two halves of tick, one kind each.
    void tickBottomLayerScraps(float dt);
    void tickSecondLayerScraps(float dt);

    bool isActive() const { return active_; }
    const ChocolateScrapsPackPool& getBottomLayerPacks() const { return bottomLayerPacks_; }
    const ChocolateScrapsPackPool& getSecondLayerPacks() const { return secondLayerPacks_; }

private:
    bool active_ = false;
    float scale_;
    ChocolateScrapsPackPool bottomLayerPacks_;
    ChocolateScrapsPackPool secondLayerPacks_;
};
