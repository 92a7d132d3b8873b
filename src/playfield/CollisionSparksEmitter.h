#pragma once

#include "src/playfield/CollisionSpark.h"
#include "src/playfield/RecyclingList.h"

#include "engine/math/Vec2.h"

class VortelGameRoom;

// A stream of sparks, 25 a second up to 50 alive, where the plate touched a wall or the shooter.
class CollisionSparksEmitter {
public:
    static constexpr int kMaxSparks = 50;
    static constexpr float kEmissionInterval = 1.0f / 25.0f;
    static constexpr float kSpinDownTime = 1.0f;

    explicit CollisionSparksEmitter(VortelGameRoom* room);
    // The node the sparks are drawn in, taken from the room again.
    void createRootNode();

    // Scene point; the direction is not used.
    void activate(const engine::Vec2& point, const engine::Vec2& direction);
    // Live sparks finish; no new ones come.
    void deactivate();
    void tick(float dt);

    bool isActive() const { return active_; }
    size_t getLiveCount() const { return sparks_.activeCount(); }
    size_t getFreeCount() const { return sparks_.freeCount(); }

private:
    void emitSpark();

    VortelGameRoom* room_;
    engine::Node* rootNode_ = nullptr;
    bool active_ = false;
    bool stopping_ = false;
    float emissionTimer_ = 0.0f;
    engine::Vec2 emissionPoint_;
    RecyclingList<CollisionSpark> sparks_;
};
