// VortelGameRoom: the digest of the simulation state.
#include "src/playfield/VortelGameRoom.h"

#include "src/playfield/Ball.h"
#include "src/playfield/CandidateBall.h"
#include "src/playfield/CandidateBallsManager.h"
#include "src/playfield/PlateCell.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/ShootBall.h"
#include "src/playfield/StateDigest.h"

#include <algorithm>
#include <vector>

namespace {

// Each float enters the digest together with one of these steps: fine for angles and directions,
// coarse for lengths.
constexpr float kAngleStep = 1e-4f;
constexpr float kDirectionStep = 1e-4f;
constexpr float kLengthStep = 1.0f;
constexpr float kProgressStep = 0.01f;

void addPoint(StateDigest& digest, const engine::Vec2& p)
{
    digest.add(p.x, kLengthStep);
    digest.add(p.y, kLengthStep);
}

void addPlate(StateDigest& digest, const RoundPlate& plate)
{
    digest.add(plate.getAngle(), kAngleStep);
    digest.add(plate.getAngularVelocity(), kAngleStep);
    digest.add(plate.isRotatingByImpulse());
    digest.add(plate.isRotatingShowUp());
    digest.add(plate.isRotatingVortelWind());
    // By cell index, so the digest does not depend on the order balls were added in.
    std::vector<const PlateCell*> cells(plate.getOccupiedCells().begin(), plate.getOccupiedCells().end());
    // The sort works on a copy of the pointers, so the plate's own cells keep their order.
    std::sort(cells.begin(), cells.end(),
              [](const PlateCell* a, const PlateCell* b) { return a->getIndex() < b->getIndex(); });
    digest.add(static_cast<int>(cells.size()));
    for (const PlateCell* cell : cells) {
        const Ball* ball = cell->getBall();
        digest.add(cell->getIndex());
        digest.add(cell->isToBeBursted());
        digest.add(cell->isToBeDropped());
        digest.add(cell->isSpringing());
        // Presence is recorded before the ball's own fields. An occupied cell without a ball adds
        // just five entries: its index, three flags and this false.
        digest.add(ball != nullptr);
        if (ball == nullptr) {
            continue;
        }
        digest.add(static_cast<int>(ball->getType()));
        digest.add(ball->isCoveredByOneLayerChocolate());
        digest.add(ball->isCoveredByTwoLayerChocolate());
        digest.add(ball->isCoveredByExpandChocolate());
        digest.add(ball->isCoveredByColorSwitchRing());
        digest.add(ball->isCoveredByShutter());
        digest.add(ball->isShutterOpened());
        addPoint(digest, ball->getPositionInRoom());
    }
}

void addShot(StateDigest& digest, const ShootBall* shot)
{
    // As with the cells, a flag tells "no shot" apart from a shot, and nothing more is added when
    // there is none.
    digest.add(shot != nullptr);
    if (shot == nullptr) {
        return;
    }
    digest.add(static_cast<int>(shot->getType()));
    addPoint(digest, shot->getPositionInRoom());
    // The direction's components are added by hand because addPoint() would use the much coarser
    // length step.
    digest.add(shot->getCurrentDirection().x, kDirectionStep);
    digest.add(shot->getCurrentDirection().y, kDirectionStep);
    digest.add(shot->isFlying());
    digest.add(shot->hasRanOffThePath());
    digest.add(shot->hasHitHexagon());
    digest.add(shot->isAttached());
    digest.add(shot->getBurstCount());
}

} // namespace

// Reads the state without changing it, in a fixed order: flags and counters, plate, waiting balls,
// shot.
uint64_t VortelGameRoom::getStateDigest() const
{
    StateDigest digest;
    digest.add(shootingEnabled_);
    digest.add(readyToShoot_);
    digest.add(levelWon_);
    digest.add(shootCount_);
    digest.add(progress_, kProgressStep);
    // A missing plate adds nothing, not even a flag; the same goes for a missing candidate
    // manager.
    if (plate_ != nullptr) {
        addPlate(digest, *plate_);
    }
    if (candidateBallsManager_ != nullptr) {
        digest.add(candidateBallsManager_->getCandidateBallsCount());
        // The types go in by the team's own order, unlike the plate's cells, which are sorted
        // first.
        for (const auto& candidate : candidateBallsManager_->getWaitingTeam()) {
            digest.add(static_cast<int>(candidate->getType()));
        }
    }
    // Null is allowed here, since addShot() checks for it.
    addShot(digest, shootBall_.get());
    return digest.value();
}
