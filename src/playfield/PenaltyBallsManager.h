#pragma once

#include "src/playfield/BallType.h"

#include <list>
#include <memory>

class PenaltyBall;
class VortelGameRoom;

// Sends the level's penalty balls at the plate when a waiting team ran out without a burst.
class PenaltyBallsManager {
public:
    // Start points are drawn again while they lie too close to another; after this many draws the
    // last one is taken, so a large penalty count cannot stall the game.
    static constexpr int kMaxStartPointAttempts = 64;

    explicit PenaltyBallsManager(VortelGameRoom* room);
    ~PenaltyBallsManager();
    PenaltyBallsManager(const PenaltyBallsManager&) = delete;
    PenaltyBallsManager& operator=(const PenaltyBallsManager&) = delete;

    void addPenaltyBalls(int n);
    void addPenaltyBall(BallType type);
    void tick(float dt);

    bool isActive() const { return active_; }
    const std::list<std::unique_ptr<PenaltyBall>>& getPenaltyBalls() const { return penaltyBalls_; }
    float getMinimumStartGapSquare() const { return minimumGapSquare_; }

private:
    bool active_ = false;
    VortelGameRoom* room_;
    std::list<std::unique_ptr<PenaltyBall>> penaltyBalls_;
    float minimumGapSquare_;
};
