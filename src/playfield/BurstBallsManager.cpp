#include "src/playfield/BurstBallsManager.h"

#include "src/playfield/BurstBallParticle.h"

BurstBallsManager::BurstBallsManager(VortelGameRoom* room) : room_(room) {}

BurstBallsManager::~BurstBallsManager() = default;

void BurstBallsManager::preBufferParticles()
{
    for (int i = 0; i < kPrebufferedParticles; ++i) {
        auto particle = std::make_unique<BurstBallParticle>(room_);
        particle->reset();
        freeParticles_.push_back(std::move(particle));
    }
}

void BurstBallsManager::burstBall(const engine::Vec2& point)
{
    active_ = true;
    if (freeParticles_.empty()) {
        activeParticles_.push_back(std::make_unique<BurstBallParticle>(room_));
    } else {
        activeParticles_.splice(activeParticles_.end(), freeParticles_, freeParticles_.begin());
    }
    activeParticles_.back()->activate(point);
}

void BurstBallsManager::tick(float dt)
{
    if (!active_) {
        return;
    }
    for (auto it = activeParticles_.begin(); it != activeParticles_.end();) {
        (*it)->tick(dt);
        if ((*it)->isActive()) {
            ++it;
        } else {
            (*it)->reset();
            auto next = std::next(it);
            freeParticles_.splice(freeParticles_.end(), activeParticles_, it);
            it = next;
        }
    }
    if (activeParticles_.empty()) {
        active_ = false;
    }
}
