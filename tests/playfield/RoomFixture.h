#pragma once

#include "PlayFieldFixture.h"

#include "src/playfield/CandidateBallsManager.h"
#include "src/playfield/LevelManager.h"

#include "src/foundation/DeferredCallQueue.h"

#include <initializer_list>
#include <utility>

// A placed room with the host's deferred-call queue; frames run the room and then the queue,
// as the play director does.
class RoomFixture : public PlayFieldFixture {
protected:
    static constexpr float kR = VortelGameRoom::kBallRadius;
    static constexpr float kFrame = 1.0f / 60.0f;

    RoomFixture() { room_.setDeferredCallQueue(&queue_); }

    void frames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i) {
            room_.tick(dt);
            queue_.tickQueuedFunctions(dt);
        }
    }

    void addBalls(std::initializer_list<std::pair<int, int>> cells, BallType type)
    {
        for (const auto& cell : cells) {
            ASSERT_NE(plate().addBall(cell.first, cell.second, type, nullptr), nullptr);
        }
    }

    // Shooting enabled with a waiting team of `size` balls, as after the plate's show-up spin.
    void startShooting(int size)
    {
        room_.getLevelManager()->setMaxCandidateShootBallsCont(size);
        room_.onGameStart();
        room_.readyToShootWhenGameStart();
    }

    engine::Vec2 scene(const engine::Vec2& roomPoint) const { return room_.roomToScenePosition(roomPoint); }

    DeferredCallQueue queue_;
};
