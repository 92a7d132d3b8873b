/*
 * Emits sparks from one point at a steady rate while switched on, and recycles them as they burn
 * out. activate sets the point and starts the stream, tick moves live sparks and adds new ones,
 * and deactivate lets the stream run dry before the emitter goes idle.
 */
#include "src/playfield/CollisionSparksEmitter.h"

#include "src/playfield/VortelGameRoom.h"

CollisionSparksEmitter::CollisionSparksEmitter(VortelGameRoom* room) : room_(room)
{
    createRootNode();
}

void CollisionSparksEmitter::createRootNode()
{
    rootNode_ = room_->getGameNode();
}

void CollisionSparksEmitter::activate(const engine::Vec2& point, const engine::Vec2& direction)
{
    (void)direction;
    // Sparks still alive from an earlier contact are kept and fly on from their own origins.
    active_ = true;
    stopping_ = false;
    emissionTimer_ = 0.0f;
    emissionPoint_ = point;
}

void CollisionSparksEmitter::deactivate()
{
    // active_ stays set, because tick must go on moving the live sparks.
    stopping_ = true;
}

void CollisionSparksEmitter::emitSpark()
{
    // The room may get its game node after the emitter is made.
    if (rootNode_ == nullptr) {
        createRootNode();
    }
    sparks_.take([this] { return std::make_unique<CollisionSpark>(rootNode_, 5, room_->getUIScale()); })
        .emit(emissionPoint_, kSpinDownTime);
}

void CollisionSparksEmitter::tick(float dt)
{
    if (!active_) {
        return;
    }
    // Done before emitting, so that finished sparks free their places under the limit in this same
    // tick.
    sparks_.recycleFinished([dt](CollisionSpark& spark) {
        spark.tick(dt);
        return spark.isFinished();
    });
    if (static_cast<int>(sparks_.activeCount()) < kMaxSparks) {
        emissionTimer_ += dt;
        // A long frame catches up with several sparks: a timer of 0.1 s emits two and carries 0.02
        // s over. At the limit the timer stands still.
        while (emissionTimer_ > kEmissionInterval && !stopping_ &&
               static_cast<int>(sparks_.activeCount()) < kMaxSparks) {
            emitSpark();
            emissionTimer_ -= kEmissionInterval;
        }
    }
    if (sparks_.empty() && stopping_) {
        active_ = false;
        emissionTimer_ = 0.0f;
    }
}
