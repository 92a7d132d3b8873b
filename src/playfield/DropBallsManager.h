#pragma once

#include "src/playfield/DropBallInfo.h"
#include "src/playfield/Vector.h"

#include <list>
#include <memory>

class DropBall;
class VortelGameRoom;

// Every ball that leaves play without bursting falls through here; a ball goes back to the pool
// on the tick after its fall ended.
class DropBallsManager {
public:
    explicit DropBallsManager(VortelGameRoom* room);
    ~DropBallsManager();
    DropBallsManager(const DropBallsManager&) = delete;
    DropBallsManager& operator=(const DropBallsManager&) = delete;

    // The scale argument is not used: a shot always falls at full size.
    void dropShootBall(BallType type, const engine::Vec2& position, const Vector& velocity, float scale);
    // Thrown sideways, alternating left and right per kind, the first of each kind to the left.
    void dropDanglingBall(const DropBallInfo& info);
    void dropNearOrInDangeBall(const DropBallInfo& info);
    void dropColorRingBall(const DropBallInfo& info);
    // Thrown straight up, growing from the info's scale to full size.
    void dropCandidateBall(const DropBallInfo& info);
    void tick(float dt);

    bool isActive() const { return active_; }
    const std::list<std::unique_ptr<DropBall>>& getDropBalls() const { return dropBalls_; }

    // The side signs live for the whole process; tests start each case from the first side.
    static void resetSideSignsForTesting();

private:
    void dropSideways(const DropBallInfo& info, int& sideSign);
    void startDrop(const DropBallInfo& info, const Vector& velocity, float startScale);

    static int danglingSideSign_;
    static int inDangerSideSign_;
    static int colorRingSideSign_;

    VortelGameRoom* room_;
    bool active_ = false;
    std::list<std::unique_ptr<DropBall>> dropBalls_;
};
