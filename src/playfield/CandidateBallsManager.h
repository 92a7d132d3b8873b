#pragma once

#include "src/playfield/BallType.h"

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <array>
#include <deque>
#include <memory>

class CandidateBall;
class VortelGameRoom;

// The waiting team: the ball in the shooter first, the rest to its right, each smaller. Teams
// shrink by one per team down to one ball, then start again at the level's full size.
class CandidateBallsManager {
public:
    static constexpr int kSlotCount = 16;
    static constexpr float kBurstRefillDelay = 0.5f;

    struct Slot {
        engine::Vec2 position;
        float scale = 1.0f;
    };

    explicit CandidateBallsManager(VortelGameRoom* room);
    ~CandidateBallsManager();
    CandidateBallsManager(const CandidateBallsManager&) = delete;
    CandidateBallsManager& operator=(const CandidateBallsManager&) = delete;

    void onGameStart();
    void createNewTeamOfWaitingBalls();
    void tick(float dt);

    int getCandidateBallsCount() const { return static_cast<int>(waitingTeam_.size()); }
    // Red and black when the team is empty.
    BallType getFirstWaitingBallType() const;
    engine::Color3B getFirstWaitingBallColor() const;
    void destroyFirstWaitingBall();
    void updateCandidateBallsWhenShootBallAttachedToPlate(bool somethingBurst);
    void addHitWallBallToWaitingTeamFront(BallType type);
    void hideAllWaitingBalls();
    void showAllWaitingBalls();
    void dropAllCandidateBalls();
    void onPlateShootBallTypesUpdated();
    // Makes a candidate at a slot without adding it to the team; the caller owns it.
    std::unique_ptr<CandidateBall> addNewWaitingBall(int slot, float delay, BallType type);
    void activateWhenCandidateBallIsUpdated() { animating_ = true; }

    bool isAnimating() const { return animating_; }
    int getFullTeamSize() const { return fullTeamSize_; }
    int getNextTeamSize() const { return nextTeamSize_; }
    const Slot& getSlot(int i) const { return slots_[i]; }
    const std::deque<std::unique_ptr<CandidateBall>>& getWaitingTeam() const { return waitingTeam_; }

private:
    void initializeWaitingBallsInfo();
    void addNewCandidateBallToTeamBack(int slot, float delay);

    VortelGameRoom* room_;
    bool animating_ = false;
    std::deque<std::unique_ptr<CandidateBall>> waitingTeam_;
    int fullTeamSize_ = 0;
    int nextTeamSize_ = 0;
    std::array<Slot, kSlotCount> slots_;
};
