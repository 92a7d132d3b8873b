#include "src/playfield/CollisionSparksEmitter.h"

#include "src/playfield/CollisionSpark.h"
#include "src/playfield/VortelGameRoom.h"

CollisionSparksEmitter::CollisionSparksEmitter(VortelGameRoom* room) : room_(room) {}

CollisionSparksEmitter::~CollisionSparksEmitter() = default;

void CollisionSparksEmitter::activate(const engine::Vec2& point, const engine::Vec2& direction)
{
    (void)direction;
    active_ = true;
    stopping_ = false;
    emissionTimer_ = 0.0f;
    emissionPoint_ = point;
}

void CollisionSparksEmitter::deactivate()
{
    stopping_ = true;
}

void CollisionSparksEmitter::emitSpark()
{
    if (freeSparks_.empty()) {
        liveSparks_.push_back(std::make_unique<CollisionSpark>(room_->getGameNode(), 5, room_->getUIScale()));
    } else {
        liveSparks_.splice(liveSparks_.end(), freeSparks_, freeSparks_.begin());
    }
    liveSparks_.back()->emit(emissionPoint_, kSpinDownTime);
}

void CollisionSparksEmitter::tick(float dt)
{
    if (!active_) {
        return;
    }
    for (auto it = liveSparks_.begin(); it != liveSparks_.end();) {
        (*it)->tick(dt);
        if ((*it)->isFinished()) {
            auto next = std::next(it);
            freeSparks_.splice(freeSparks_.end(), liveSparks_, it);
            it = next;
        } else {
            ++it;
        }
    }
    if (static_cast<int>(liveSparks_.size()) < kMaxSparks) {
        emissionTimer_ += dt;
        while (emissionTimer_ > kEmissionInterval && !stopping_ && static_cast<int>(liveSparks_.size()) < kMaxSparks) {
            emitSpark();
            emissionTimer_ -= kEmissionInterval;
        }
    }
    if (liveSparks_.empty() && stopping_) {
        active_ = false;
        emissionTimer_ = 0.0f;
    }
}
