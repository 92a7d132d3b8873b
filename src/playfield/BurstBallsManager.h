#pragma once

#include "src/playfield/BurstBallParticle.h"
#include "src/playfield/RecyclingList.h"

#include "engine/math/Vec2.h"

class VortelGameRoom;

// Runs the burst flashes; finished ones go back to the free list on the tick they end.
class BurstBallsManager {
public:
    static constexpr int kPrebufferedParticles = 32;

    explicit BurstBallsManager(VortelGameRoom* room) : room_(room) {}

    void preBufferParticles();
    // Scene point.
    void burstBall(const engine::Vec2& point);
    void tick(float dt);
    // Resets an active particle and frees it; nothing for a particle that is not active.
    void recycleParticle(BurstBallParticle* particle);

    bool isActive() const { return active_; }
    size_t getActiveCount() const { return particles_.activeCount(); }
    const RecyclingList<BurstBallParticle>::List& getActiveParticles() const { return particles_.active(); }
    size_t getFreeCount() const { return particles_.freeCount(); }

private:
    VortelGameRoom* room_;
    bool active_ = false;
    RecyclingList<BurstBallParticle> particles_;
};
