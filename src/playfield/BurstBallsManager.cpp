/*
 * Starts a particle for each burst and ticks the running ones, with active_ letting tick return at
 * once while nothing plays.
 */
#include "src/playfield/BurstBallsManager.h"

void BurstBallsManager::preBufferParticles()
{
    for (int i = 0; i < kPrebufferedParticles; ++i) {
        auto particle = std::make_unique<BurstBallParticle>(room_);
        particle->reset();
        particles_.addFree(std::move(particle));
    }
}

void BurstBallsManager::burstBall(const engine::Vec2& point)
{
    active_ = true;
    particles_.take([this] { return std::make_unique<BurstBallParticle>(room_); }).activate(point);
}

void BurstBallsManager::recycleParticle(BurstBallParticle* particle)
{
    // A free particle stays where it is: it must not be listed twice.
    if (particle != nullptr && particles_.recycle(particle)) {
        particle->reset();
    }
}

void BurstBallsManager::tick(float dt)
{
    if (!active_) {
        return;
    }
    particles_.recycleFinished([dt](BurstBallParticle& particle) {
        particle.tick(dt);
        if (particle.isActive()) {
            return false;
        }
        // Clears the faded opacity before the particle is used again; returning true marks it as
        // finished for the list.
        particle.reset();
        return true;
    });
    // The next burstBall sets the flag again.
    if (particles_.empty()) {
        active_ = false;
    }
}
