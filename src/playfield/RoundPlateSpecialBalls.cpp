// RoundPlate's rules for colour-switch rings, shutters, bats and expand chocolate; the rest of the
// class is in RoundPlate.cpp.
#include "src/playfield/RoundPlate.h"

#include "src/playfield/Ball.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A shutter does not rule a ball out here, unlike in canBeReachedByExpandChocolate, so a swap may
// move a shuttered ball and must then keep shutterCells_ in step.
bool canBeTakenByBat(const PlateCell* cell)
{
    const Ball* ball = cell->getBall();
    return ball != nullptr && ball->isBasicBall() && !ball->isCoveredByColorSwitchRing() &&
           !ball->isCoveredByChocolate();
}

bool canBeReachedByExpandChocolate(const PlateCell* cell)
{
    const Ball* ball = cell->getBall();
    return ball != nullptr && ball->isBasicBall() && !ball->isCoveredByChocolate() &&
           !ball->isCoveredByColorSwitchRing() && !ball->isCoveredByShutter();
}

} // namespace

// Colour rings and shutters start independently, each only when it has cells and no switch is
// running. A second hit during a switch therefore leaves its timer alone, and tickSwitchColorCells
// or tickShutterSwitchingCells carries the switch to its end.
void RoundPlate::startSwitchingOnHit()
{
    if (!colorSwitchRingCells_.empty() && !isColorSwitching_) {
        isColorSwitching_ = true;
        colorSwitchTime_ = 0.0f;
        for (PlateCell* cell : colorSwitchRingCells_) {
            cell->startSwitchingColor();
        }
    }
    if (!shutterCells_.empty() && !isShutterSwitching_) {
        isShutterSwitching_ = true;
        shutterTime_ = 0.0f;
        for (PlateCell* cell : shutterCells_) {
            cell->startSwitchingShutter();
        }
    }
}

// Steps cyclically through the ordered set of colours: upper_bound finds the next greater type,
// and the last type wraps to the first. With types ordered 1, 3, 4, type 1 gives 3 and 4 gives 1.
// A type that is not in the set, such as 2, also gives the first.
BallType RoundPlate::getNextTypeOfColorSwitch(BallType type) const
{
    if (colorBallTypes_.empty()) {
        return BallType::None;
    }
    if (colorBallTypes_.count(type) > 0) {
        const auto next = colorBallTypes_.upper_bound(type);
        if (next != colorBallTypes_.end()) {
            return *next;
        }
    }
    return *colorBallTypes_.begin();
}

void RoundPlate::tickSwitchColorCells(float dt)
{
    if (!isColorSwitching_) {
        return;
    }
    colorSwitchTime_ += dt;
    float p = colorSwitchTime_ / kColorSwitchDuration;
    // Clamping to 1 gives the cells an exact end state however far the frame overshot.
    if (p >= 1.0f) {
        isColorSwitching_ = false;
        p = 1.0f;
    }
    // An exponent below 1 makes the change fast at first and slow at the end: p = 0.5 already
    // gives about 0.76.
    const float a = std::pow(p, 0.4f);
    for (PlateCell* cell : colorSwitchRingCells_) {
        cell->tickColorSwitching(a);
    }
    if (a < 1.0f) {
        return;
    }
    // The count has to be read before the refresh, or there would be nothing to compare the new
    // set with.
    const size_t colourCount = colorBallTypes_.size();
    updateOnPlateBallTypes();
    if (colorBallTypes_.size() != colourCount) {
        room_->onPlateShootBallTypesUpdated();
    }
    // With a single colour left, getNextTypeOfColorSwitch would return the same colour, so the
    // rings go. The emptied set also keeps startSwitchingOnHit from starting another colour
    // switch.
    if (colorBallTypes_.size() == 1) {
        for (PlateCell* cell : colorSwitchRingCells_) {
            cell->dropColorSwitchRing();
        }
        colorSwitchRingCells_.clear();
    }
}

void RoundPlate::tickShutterSwitchingCells(float dt)
{
    if (!isShutterSwitching_) {
        return;
    }
    shutterTime_ += dt;
    // The factor 2 makes a shutter switch last half a second: 0.25 s gives p = 0.5.
    float p = 2.0f * shutterTime_;
    if (p >= 1.0f) {
        isShutterSwitching_ = false;
        p = 1.0f;
    }
    for (PlateCell* cell : shutterCells_) {
        cell->tickShutterSwitching(p);
    }
}

// Each bat changes places with one random neighbouring basic ball, and a bat without a candidate
// stays where it is. Neither cell of a swap made earlier in the same call can be chosen again, so
// no ball is moved twice in one round.
void RoundPlate::tryToSwapBatBallWithNeighbourBalls()
{
    for (PlateCell* cell : batSwappedCells_) {
        cell->tickSwappingWithNeighbourBall(1.0f);
    }
    batSwappedCells_.clear();
    std::vector<PlateCell*> newBatCells;
    for (PlateCell* bat : batCells_) {
        std::vector<PlateCell*> candidates;
        for (PlateCell* neighbour : bat->getNeighbourCells()) {
            if (neighbour != nullptr && canBeTakenByBat(neighbour) &&
                std::find(newBatCells.begin(), newBatCells.end(), neighbour) == newBatCells.end() &&
                batSwappedCells_.count(neighbour) == 0) {
                candidates.push_back(neighbour);
            }
        }
        if (candidates.empty()) {
            continue;
        }
        PlateCell* chosen = candidates[engine::Random::systemRandom() % candidates.size()];
        // The shutter travels with the basic ball into the bat's old cell, so its set entry moves
        // too.
        if (chosen->isBallCoveredByShutter()) {
            shutterCells_.erase(chosen);
            shutterCells_.insert(bat);
        }
        Ball* batBall = bat->getBall();
        Ball* basicBall = chosen->getBall();
        batBall->swapWithBasicBall(basicBall);
        basicBall->swapWithBatBall(batBall);
        batSwappedCells_.insert(bat);
        newBatCells.push_back(chosen);
    }
    // The bat set changes only now because the loop above was still iterating over it.
    for (PlateCell* cell : batSwappedCells_) {
        batCells_.erase(cell);
    }
    batCells_.insert(newBatCells.begin(), newBatCells.end());
    if (!newBatCells.empty()) {
        batSwapTime_ = 0.0f;
    }
}

// A time at or above kBatSwapIdle means that no swap is running. A swap takes half a second, and
// its last tick passes progress 1 before the time is parked at idle.
void RoundPlate::tickSwappingWithNeighbourBalls(float dt)
{
    if (batSwapTime_ >= kBatSwapIdle) {
        return;
    }
    const float t = batSwapTime_ + dt;
    const float progress = std::min(2.0f * t, 1.0f);
    batSwapTime_ = 2.0f * t >= 1.0f ? kBatSwapIdle : t;
    for (const CellSet* set : {&batCells_, &batSwappedCells_}) {
        for (PlateCell* cell : *set) {
            cell->tickSwappingWithNeighbourBall(progress);
        }
    }
}

// Covers at most one more ball per call. The search starts at a random chocolate cell and wraps
// round, so with 3 cells and start 2 it visits 2, 0, 1 and gives up only after trying them all.
// Nothing happens without chocolate or when it already fills the occupied cells.
void RoundPlate::tryToExpandChocolateWhenNoBallsAreBursted()
{
    const size_t count = expandChocolateCells_.size();
    if (count == 0 || count >= occupiedCells_.size()) {
        return;
    }
    const std::vector<PlateCell*> cells(expandChocolateCells_.begin(), expandChocolateCells_.end());
    const size_t start = engine::Random::systemRandom() % count;
    for (size_t i = 0; i < count; ++i) {
        for (PlateCell* neighbour : cells[(start + i) % count]->getNeighbourCells()) {
            if (neighbour != nullptr && canBeReachedByExpandChocolate(neighbour) && neighbour != lastHitCell_ &&
                neighbour != lastAttachedCell_) {
                neighbour->getBall()->coverByExpandChocolate();
                expandChocolateCells_.insert(neighbour);
                return;
            }
        }
    }
}
