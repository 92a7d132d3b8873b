#pragma once

#include "engine/math/Vec2.h"

#include <list>
#include <memory>

class BurstBallParticle;
class VortelGameRoom;

// Runs the burst flashes; finished ones go back to the free list on the tick they end.
class BurstBallsManager {
public:
    static constexpr int kPrebufferedParticles = 32;

    explicit BurstBallsManager(VortelGameRoom* room);
    ~BurstBallsManager();
    BurstBallsManager(const BurstBallsManager&) = delete;
    BurstBallsManager& operator=(const BurstBallsManager&) = delete;

    void preBufferParticles();
    // Scene point.
    void burstBall(const engine::Vec2& point);
    void tick(float dt);

    bool isActive() const { return active_; }
    size_t getActiveCount() const { return activeParticles_.size(); }
    size_t getFreeCount() const { return freeParticles_.size(); }

private:
    VortelGameRoom* room_;
    bool active_ = false;
    std::list<std::unique_ptr<BurstBallParticle>> activeParticles_;
    std::list<std::unique_ptr<BurstBallParticle>> freeParticles_;
};
