/*
 * Keeps the balls on the rotating plate: which cells are occupied, how shot and penalty balls
 * attach, and which balls burst or fall. A hit picks a free neighbouring cell, adds the ball there
 * and, for a shot, looks for a group of the same type. Such a group is only marked at first; calls
 * scheduled through the room then remove its balls one after another and drop those left without
 * support. Additions go through addBall() and removals through removeBall(), which keep the
 * occupied list and the sets of special cells in step, and the per-frame work starts from tick().
 */
#include "src/playfield/RoundPlate.h"

#include "src/playfield/Ball.h"
#include "src/playfield/CenterKey.h"
#include "src/playfield/DropBallInfo.h"
#include "src/playfield/VortelGameRoom.h"

#include "src/foundation/SoundManager.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kReferenceCells[PlateCell::kReferencePointCount - 1][2] = {{0, 8},  {8, 4},   {8, -4},
                                                                         {0, -8}, {-8, -4}, {-8, 4}};

constexpr float kTwoPi = PolarPoint::kTwoPi;
constexpr float kPi = static_cast<float>(Vector::kPi);

// A ball under chocolate of any of the three kinds cannot join a same-colour group.
bool hasAnyChocolate(const PlateCell* cell)
{
    return cell->isBallCoveredByOneLayerChocolate() || cell->isBallCoveredByTwoLayerChocolate() ||
           cell->isBallCoveredByExpandChocolate();
}

} // namespace

RoundPlate::RoundPlate(VortelGameRoom* room)
    : room_(room), centerHexagon_(room), centerKey_(std::make_unique<CenterKey>(room))
{
    occupiedCells_.reserve(kCellCount);
    for (int index = 0; index < kCellCount; ++index) {
        cells_[index].setIndex(index);
    }
    for (int row = kGridMin; row < kGridEnd; ++row) {
        for (int column = kGridMin; column < kGridEnd; ++column) {
            const int index = getCellIndex(row, column);
            if (index >= 0) {
                // Only cells with a valid grid index get a room, a plate and a position; the other
                // slots of the array are passed over later by the exists() checks.
                cells_[index].SetDirector(room, this);
                cells_[index].setPosition(row, column);
            }
        }
    }
    referencePoints_[0] = engine::Vec2();
    for (int i = 1; i < PlateCell::kReferencePointCount; ++i) {
        // Reference point 0 is the plate centre and the other six come from these cells. They must
        // lie on the grid outside the centre, because getCell() returns null elsewhere and the
        // result is used unchecked. The positions set in the loop above are needed here.
        referencePoints_[i] = getCell(kReferenceCells[i - 1][0], kReferenceCells[i - 1][1])->getPositionInPlate();
    }
    for (PlateCell& cell : cells_) {
        if (cell.exists()) {
            cell.calculateDistancesToReferencePoints(referencePoints_);
        }
    }
}

void RoundPlate::initialize()
{
    for (PlateCell& cell : cells_) {
        if (cell.exists()) {
            cell.initialize();
        }
    }
    centerHexagon_.initializeSurroundingCells(this);
    createVortelWindSprite();
}

RoundPlate::~RoundPlate()
{
    VortelGameRoom::releasePlayFieldSprite(vortelWindSprite_);
}

void RoundPlate::tick(float dt)
{
    // The two kinds of rotation exclude each other; while an impulse is turning the plate, the
    // show-up or wind rotation does not advance.
    if (isImpulseRotating_) {
        tickRotatingByImpulse(dt);
    } else {
        tickRotatingShowUpOrVortelWind(dt);
    }
    centerKey_->tick(dt);
    tickSpringCells(dt);
    tickInDangerCellRingFlashing(dt);
    tickSwitchColorCells(dt);
    tickShutterSwitchingCells(dt);
    tickSwappingWithNeighbourBalls(dt);
}

void RoundPlate::tickInDangerCellRingFlashing(float dt)
{
    if (inDangerCells_.empty()) {
        return;
    }
    ringFlashTime_ += dt;
    // Maps the sine to 0..1, starting at 0.5, with a full cycle of about 2.5 seconds. All
    // endangered cells share one clock, so their rings flash together, and the clock stands still
    // while no cell is in danger.
    const float f = (std::sin(2.5f * ringFlashTime_) + 1.0f) / 2.0f;
    for (PlateCell* cell : inDangerCells_) {
        cell->tickIndangerRing(f);
    }
}

void RoundPlate::createVortelWindSprite()
{
    vortelWindSprite_ = room_->createPlayFieldSprite("VortelWindEffect.png", 4);
    const float width = vortelWindSprite_->getContentSize().width;
    // Scales the image to the scene width; an image without a width keeps scale 1.
    vortelWindSpriteScale_ = width > 0.0f ? room_->getSceneWidth() / width : 1.0f;
    vortelWindSprite_->setScale(vortelWindSpriteScale_);
    vortelWindSprite_->setVisible(false);
    vortelWindSprite_->setOpacity(0.0f);
    vortelWindSprite_->setPosition(room_->roomToScenePosition(engine::Vec2()));
}

bool RoundPlate::isCenterCell(int row, int column)
{
    // The centre takes seven cells: three in row 0 and two in each row beside it.
    return (row == 0 && column >= -1 && column <= 1) || ((row == 1 || row == -1) && (column == 0 || column == 1));
}

int RoundPlate::getCellIndex(int row, int column)
{
    if (row < kGridMin || row >= kGridEnd || column < kGridMin || column >= kGridEnd || isCenterCell(row, column)) {
        return -1;
    }
    // Gives each row 32 slots, with negative rows moved up by 512 and negative columns starting at
    // 17. Row 2, column 3 gives 64 + 3 = 67; row -2, column -3 gives 64 + 512 + 19 = 595. The
    // scheme stays unique only while rows and columns keep below 16 in size.
    return 32 * std::abs(row) + (row < 0 ? 512 : 0) + (column >= 0 ? column : 16 - column);
}

PlateCell* RoundPlate::getCell(int row, int column)
{
    const int index = getCellIndex(row, column);
    return index < 0 ? nullptr : &cells_[index];
}

Ball* RoundPlate::addBall(int row, int column, BallType type, const BallCoverInfo* covers)
{
    PlateCell* cell = getCell(row, column);
    if (cell == nullptr) {
        return nullptr;
    }
    Ball* ball = cell->addBall(type, covers);
    if (ball == nullptr) {
        return nullptr;
    }
    // From here on the cell holds a ball, which is what code walking occupiedCells_ relies on when
    // it uses getBall() without a check.
    occupiedCells_.push_back(cell);
    room_->onPlateBallsCountUpdated(getBallsCount());
    for (PlateCell* neighbour : cell->getNeighbourCells()) {
        if (neighbour != nullptr) {
            neighbour->updateNeighbourCells();
        }
    }
    // The type is read back from the ball rather than taken from the argument, so the sets
    // describe what is really on the plate.
    const BallType placed = ball->getType();
    if (isBasicBallType(placed)) {
        colorBallTypes_.insert(placed);
    }
    allBallTypes_.insert(placed);
    if (room_->isBallInDanger(cell->getRadius())) {
        inDangerCells_.insert(cell);
    }
    if (ball->isCoveredByExpandChocolate()) {
        expandChocolateCells_.insert(cell);
    }
    if (ball->isCoveredByColorSwitchRing()) {
        colorSwitchRingCells_.insert(cell);
    }
    if (ball->isCoveredByShutter()) {
        shutterCells_.insert(cell);
    }
    if (placed == BallType::Bat) {
        batCells_.insert(cell);
    }
    return ball;
}

void RoundPlate::removeBall(PlateCell* cell)
{
    if (cell == nullptr || cell->getBall() == nullptr) {
        return;
    }
    // The covers and type decide which sets to clean, so they have to be read before
    // cell->removeBall() takes the ball away.
    const Ball* ball = cell->getBall();
    inDangerCells_.erase(cell);
    toBeBurstedCells_.erase(cell);
    toBeDroppedCells_.erase(cell);
    if (ball->getType() == BallType::Bat) {
        batCells_.erase(cell);
    }
    springingCells_.erase(cell);
    if (ball->isCoveredByExpandChocolate()) {
        expandChocolateCells_.erase(cell);
    }
    if (ball->isCoveredByColorSwitchRing()) {
        colorSwitchRingCells_.erase(cell);
    }
    if (ball->isCoveredByShutter()) {
        shutterCells_.erase(cell);
    }
    cell->removeBall();
    for (size_t i = 0; i < occupiedCells_.size(); ++i) {
        if (occupiedCells_[i] == cell) {
            // Fills the gap with the last entry, which is quick but changes the order. Code that
            // removes balls while walking occupiedCells_ must therefore walk a copy.
            occupiedCells_[i] = occupiedCells_.back();
            occupiedCells_.pop_back();
            break;
        }
    }
    room_->onPlateBallsCountUpdated(getBallsCount());
    // A full rebuild is needed because another ball of the removed type may still be on the plate.
    updateOnPlateBallTypes();
    if (occupiedCells_.empty()) {
        room_->onNoBallsOnPlate();
    }
}

void RoundPlate::updateOnPlateBallTypes()
{
    allBallTypes_.clear();
    colorBallTypes_.clear();
    for (const PlateCell* cell : occupiedCells_) {
        // Balls already marked to burst or drop no longer count, so the type sets describe the
        // survivors even before the marked balls are gone.
        if (cell->isToBeRemoved()) {
            continue;
        }
        const BallType type = cell->getBall()->getType();
        allBallTypes_.insert(type);
        if (isBasicBallType(type)) {
            colorBallTypes_.insert(type);
        }
    }
}

PolarPoint RoundPlate::getPolarPointWithoutRotate(const engine::Vec2& p) const
{
    PolarPoint point;
    point.radius = p.length();
    point.radiusSquare = point.radius * point.radius;
    Vector unit(p.x, p.y);
    unit.normalize();
    // A point at the centre has no direction, so its angle is set to 0.
    point.angle = unit.length < Vector::kEpsilon ? 0.0f : Vector::polarAngleInRadian(unit.x, unit.y);
    return point;
}

void RoundPlate::setAngle(float angle)
{
    previousAngle_ = angle_;
    angle_ = angle;
}

// ---- A shot or penalty ball meets the plate -------------------------------------------------

void RoundPlate::onShootBallHitPlateBall(PlateCell* cell, const engine::Vec2& point, BallType type,
                                         const Vector& direction, int& burstCount)
{
    // Cleared before the early return, so the caller reads 0 when the hit is ignored.
    burstCount = 0;
    if (cell == nullptr || cell->isToBeRemoved() || cell->getBall() == nullptr) {
        return;
    }
    // Taken up front, so the virus and skull checks below judge the ball that was hit, whatever
    // the steps in between do to the cell.
    const engine::Vec2 hitPosition = cell->getPositionInRoom();
    const BallType hitType = cell->getBall()->getType();
    PlateCell* attached =
        tryToAttachBallToPlate(point, type, direction, cell->getNeighbourCells().data(), PlateCell::kNeighbourCount);
    if (attached != nullptr) {
        // A hit on a virus ball infects the new ball instead of testing for a group, so burstCount
        // stays 0 and the ball settles or drops below.
        if (hitType == BallType::Virus) {
            attached->getBall()->changeToVirusBall();
        } else {
            burstCount = tryToBurstSameColorBalls(attached);
        }
        if (burstCount == 0) {
            // A ball that already touches the wall or shooter in its new cell falls at once
            // instead of springing.
            if (room_->isBallHitWallOrShooter(attached->getPositionInRoom())) {
                dropBallWhenJustAttachedBallHitWall(attached);
            } else {
                startSpringing(attached, point, direction);
                lastAttachedCell_ = attached;
            }
            if (!batCells_.empty()) {
                tryToSwapBatBallWithNeighbourBalls();
            }
        }
    }
    // phi is the flight direction measured from the radius at the contact point. Its sine gives
    // the strength: 0 for a hit straight at the centre, 1 for a grazing one. The half turn it lies
    // in gives the sense of rotation. A contact at angle 0 with direction pi/2 gives strength 1
    // and false; direction 3*pi/2 gives strength 1 and true.
    double phi = static_cast<double>(direction.angleInRadian) - getPolarPointWithoutRotate(point).angle;
    while (phi < 0.0) {
        phi += kTwoPi;
    }
    while (phi > kTwoPi) {
        phi -= kTwoPi;
    }
    rotateOnImpulse(static_cast<float>(std::fabs(std::sin(phi))), phi >= Vector::kPi);
    // Done after the group search, so chocolate on the hit ball still kept it out of the group for
    // this shot.
    removeOneChocolateLayer(cell);
    lastHitCell_ = cell;
    if (hitType == BallType::Skull) {
        // Must follow rotateOnImpulse(), because it cancels the rotation that the same hit has
        // just started.
        isImpulseRotating_ = false;
        omega_ = 0.0f;
        room_->onBallHitSkullBall(hitPosition);
    }
    startSwitchingOnHit();
}

void RoundPlate::onPenaltyBallHitHexagon(const engine::Vec2& point, BallType type, const Vector& direction)
{
    // Penalty balls that reach the hexagon can only take one of the cells around it. They never
    // start a group search, even next to balls of their own colour.
    const auto& ring = centerHexagon_.getSurroundingCells();
    PlateCell* attached =
        tryToAttachBallToPlate(point, type, direction, ring.data(), CenterHexagon::kSurroundingCellCount);
    if (attached != nullptr) {
        startSpringing(attached, point, direction);
        SoundManager::sharedInstance()->playBallHitWallSound();
    }
}

void RoundPlate::onPenaltyBallHitPlateBall(PlateCell* cell, const engine::Vec2& point, BallType type,
                                           const Vector& direction)
{
    if (cell == nullptr || cell->isToBeRemoved()) {
        return;
    }
    const bool hitVirus = cell->getBall() != nullptr && cell->getBall()->getType() == BallType::Virus;
    PlateCell* attached =
        tryToAttachBallToPlate(point, type, direction, cell->getNeighbourCells().data(), PlateCell::kNeighbourCount);
    if (attached == nullptr) {
        return;
    }
    if (hitVirus) {
        attached->getBall()->changeToVirusBall();
    }
    startSpringing(attached, point, direction);
    SoundManager::sharedInstance()->playBallHitWallSound();
}

bool RoundPlate::compareCandidateCellInfo(const CandidateCellInfo& a, const CandidateCellInfo& b)
{
    return a.distanceSquare < b.distanceSquare;
}

bool RoundPlate::compareSameColorCellInfo(const SameColorCellInfo& a, const SameColorCellInfo& b)
{
    return a.distance < b.distance;
}

PlateCell* RoundPlate::tryToAttachBallToPlate(const engine::Vec2& point, BallType type, const Vector& direction,
                                              PlateCell* const* cells, int count)
{
    std::vector<CandidateCellInfo> candidates;
    for (int i = 0; i < count; ++i) {
        PlateCell* cell = cells[i];
        if (cell != nullptr && cell->exists() && cell->getBall() == nullptr) {
            candidates.push_back({cell, (point - cell->getPositionInRoom()).lengthSquared()});
        }
    }
    // The stable sort leaves equally distant cells in the order the caller passed them, so the
    // choice is repeatable.
    std::stable_sort(candidates.begin(), candidates.end(), compareCandidateCellInfo);
    if (candidates.empty()) {
        return nullptr;
    }
    PlateCell* chosen = candidates[0].cell;
    // The second nearest cell wins only if it lies closer to the flight direction and is at most
    // twice as far away. Distances 10 and 16 give 0.625 and allow it; 10 and 25 give 0.4 and keep
    // the nearest.
    if (candidates.size() >= 2) {
        const auto deviation = [&](const CandidateCellInfo& info) {
            float d = std::fabs(getPolarPointWithoutRotate(info.cell->getPositionInRoom() - point).angle -
                                direction.angleInRadian);
            // Folds the difference to the shorter way round: 6.1 radians becomes about 0.18.
            if (d >= kPi) {
                d = std::fabs(d - kTwoPi);
            }
            return d;
        };
        // A shot that glances past the nearest cell settles in the one it is heading for.
        if (deviation(candidates[0]) > deviation(candidates[1]) &&
            std::sqrt(candidates[0].distanceSquare) / std::sqrt(candidates[1].distanceSquare) >= 0.5f) {
            chosen = candidates[1].cell;
        }
    }
    // A non-null result means the cell now holds the new ball, so callers use getBall() on it
    // directly.
    return addBall(chosen->getRow(), chosen->getColumn(), type, nullptr) != nullptr ? chosen : nullptr;
}

void RoundPlate::startSpringing(PlateCell* cell, const engine::Vec2& point, const Vector& direction)
{
    cell->startSpring(point, direction);
    springingCells_.insert(cell);
}

void RoundPlate::tickSpringCells(float dt)
{
    std::vector<PlateCell*> collected;
    for (auto it = springingCells_.begin(); it != springingCells_.end();) {
        PlateCell* cell = *it;
        cell->tickSpring(dt);
        if (room_->isBallHitWallOrShooter(cell->getPositionInRoom())) {
            // Dropping waits until the walk is over, because removeBall() also erases from
            // springingCells_ and calls back into the room.
            collected.push_back(cell);
            it = springingCells_.erase(it);
        } else if (!cell->isSpringing()) {
            it = springingCells_.erase(it);
        } else {
            ++it;
        }
    }
    for (PlateCell* cell : collected) {
        dropCellBallWithoutCovers(cell);
    }
}

// ---- Groups, bursts and drops -----------------------------------------------------------------

void RoundPlate::markSameColorBall(PlateCell* cell, BallType type, VisitMarks& marks, std::vector<PlateCell*>& group)
{
    // Chocolate, a closed shutter or a pending removal stops the search at this cell, so balls of
    // the same colour behind it are found only by another way round. An open shutter lets it
    // through.
    if (cell == nullptr || cell->getBall() == nullptr || hasAnyChocolate(cell) ||
        (cell->isBallCoveredByShutter() && !cell->isBallShutterOpened()) || marks[cell->getIndex()] != 0 ||
        cell->isToBeRemoved()) {
        return;
    }
    if (cell->getBall()->getType() != type) {
        marks[cell->getIndex()] = -1;
        return;
    }
    // The mark is set before the recursion, since neighbours lead back to this cell and the search
    // would not end otherwise.
    marks[cell->getIndex()] = 1;
    group.push_back(cell);
    for (PlateCell* neighbour : cell->getNeighbourCells()) {
        if (neighbour != nullptr && neighbour->getBall() != nullptr && neighbour->getBall()->getType() == type) {
            markSameColorBall(neighbour, type, marks, group);
        }
    }
}

void RoundPlate::forgetMarkedCell(PlateCell* cell)
{
    // A marked ball stays on the plate until its scheduled removal; taking it out of these sets
    // ends its danger, colour-switch and shutter handling during the wait. The later erase in
    // removeBall() then finds nothing, which does no harm.
    inDangerCells_.erase(cell);
    colorSwitchRingCells_.erase(cell);
    shutterCells_.erase(cell);
}

int RoundPlate::tryToBurstSameColorBalls(PlateCell* attached)
{
    if (attached == nullptr || attached->getBall() == nullptr) {
        return 0;
    }
    visitMarks_.fill(0);
    std::vector<PlateCell*> group;
    markSameColorBall(attached, attached->getBall()->getType(), visitMarks_, group);
    // The attached ball counts, so it needs two connected balls of its type.
    if (group.size() < 3) {
        return 0;
    }
    // Index order here, kept by the stable sort below, decides between cells at the same distance.
    std::sort(group.begin(), group.end(),
              [](const PlateCell* a, const PlateCell* b) { return a->getIndex() < b->getIndex(); });
    std::vector<SameColorCellInfo> list;
    float largestDelay = 0.0f;
    const engine::Vec2 origin = attached->getPositionInRoom();
    for (PlateCell* cell : group) {
        const float distance = origin.distance(cell->getPositionInRoom());
        // The burst spreads outwards: the attached ball has delay 0, and one three diameters away
        // waits three times kBurstDelayPerDiameter.
        const float delay = distance / (2.0f * VortelGameRoom::kBallRadius) * kBurstDelayPerDiameter;
        list.push_back({cell, distance, delay});
        toBeBurstedCells_.insert(cell);
        cell->markToBeBursted();
        forgetMarkedCell(cell);
        largestDelay = std::max(largestDelay, delay);
    }
    // Runs after the whole group is marked, because the support search treats marked cells as
    // gone.
    markToBeDroppedDanglingCells();
    CheerUpInfo cheerUp;
    cheerUp.count = static_cast<int>(toBeBurstedCells_.size() + toBeDroppedCells_.size());
    cheerUp.delay = largestDelay;
    engine::Vec2 sum;
    for (const CellSet* set : {&toBeBurstedCells_, &toBeDroppedCells_}) {
        for (const PlateCell* cell : *set) {
            sum += cell->getPositionInRoom();
        }
    }
    // The average position of the balls marked to burst or drop. The count is at least the group
    // size of three, so the division never meets zero.
    cheerUp.position = room_->roomToScenePosition(sum / static_cast<float>(cheerUp.count));
    room_->addNewCheerUpInfo(cheerUp);
    updateOnPlateBallTypes();
    // Sorted by distance, the list is also in order of delay, so the entry that ends the sequence
    // has the longest wait.
    std::stable_sort(list.begin(), list.end(), compareSameColorCellInfo);
    // The scheduled calls run after this function has returned, so they share ownership of the
    // list. They also capture this, so the plate must still exist when they run.
    const auto shared = std::make_shared<const std::vector<SameColorCellInfo>>(std::move(list));
    for (size_t n = 0; n < shared->size(); ++n) {
        room_->runInFuture([this, shared, n] { burstCellOfList(shared, n); }, (*shared)[n].delay);
    }
    return static_cast<int>(group.size());
}

void RoundPlate::burstCellOfList(const std::shared_ptr<const std::vector<SameColorCellInfo>>& list, size_t n)
{
    PlateCell* cell = (*list)[n].cell;
    // The ball may have left since it was marked, for example by springing into the wall. The
    // steps below still run, so the sequence reaches its end.
    if (cell->getBall() != nullptr) {
        room_->burstBall(cell->getBall()->getType(), cell->getPositionInRoom());
        SoundManager::sharedInstance()->playBallBurstSound();
        removeBall(cell);
    }
    removeNeighbourCellsChocolate(cell);
    // Between bursts, balls that have already lost contact fall early; the last entry instead
    // schedules the final drop of what remains.
    if (n + 1 < list->size()) {
        tryToDropAlreadyDanglingBalls();
    } else {
        room_->runInFuture([this] { finishBurstSequence(); }, kFinalDropDelay);
    }
}

void RoundPlate::finishBurstSequence()
{
    // Comes before the colour check because each removal rebuilds colorBallTypes_. If no basic
    // colour is left afterwards, the remaining balls fall too.
    dropDanglingBalls();
    chocolateRemovedCells_.clear();
    if (colorBallTypes_.empty()) {
        dropAllTheBalls();
    }
}

void RoundPlate::removeOneChocolateLayer(PlateCell* cell)
{
    Ball* ball = cell->getBall();
    if (ball == nullptr) {
        return;
    }
    if (ball->isCoveredByOneLayerChocolate()) {
        ball->removeBottomLayerChocolate();
    } else if (ball->isCoveredByTwoLayerChocolate()) {
        ball->removeSecondLayerChocolate();
    } else if (ball->isCoveredByExpandChocolate()) {
        ball->removeExpandChocolate();
        expandChocolateCells_.erase(cell);
    }
}

void RoundPlate::removeNeighbourCellsChocolate(PlateCell* cell)
{
    for (PlateCell* neighbour : cell->getNeighbourCells()) {
        // A neighbour loses at most one layer until finishBurstSequence() clears this set, however
        // many bursting balls it touches.
        if (neighbour == nullptr || neighbour->getBall() == nullptr || chocolateRemovedCells_.count(neighbour) > 0) {
            continue;
        }
        removeOneChocolateLayer(neighbour);
        chocolateRemovedCells_.insert(neighbour);
    }
}

void RoundPlate::markCellGroupIDExceptToBeBurstedCell(PlateCell* cell, int id, VisitMarks& marks)
{
    // Walks through balls of any type but not through those about to burst, so a ball that hangs
    // on only by them is not reached.
    if (cell == nullptr || cell->getBall() == nullptr || cell->isToBeBursted() || marks[cell->getIndex()] != 0) {
        return;
    }
    marks[cell->getIndex()] = id;
    for (PlateCell* neighbour : cell->getNeighbourCells()) {
        markCellGroupIDExceptToBeBurstedCell(neighbour, id, marks);
    }
}

void RoundPlate::markNeighbourBallsWithID(PlateCell* cell, int id, VisitMarks& marks)
{
    if (cell == nullptr || cell->getBall() == nullptr || marks[cell->getIndex()] != 0) {
        return;
    }
    marks[cell->getIndex()] = id;
    for (PlateCell* neighbour : cell->getNeighbourCells()) {
        markNeighbourBallsWithID(neighbour, id, marks);
    }
}

void RoundPlate::markToBeDroppedDanglingCells()
{
    visitMarks_.fill(0);
    const auto& ring = centerHexagon_.getSurroundingCells();
    for (int i = 0; i < CenterHexagon::kSurroundingCellCount; ++i) {
        // The ids start at 1 because 0 means not reached. Ring cells joined by balls share the
        // first id, and the test below only asks whether a ball was reached at all.
        markCellGroupIDExceptToBeBurstedCell(ring[i], i + 1, visitMarks_);
    }
    for (PlateCell& cell : cells_) {
        if (cell.exists() && cell.getBall() != nullptr && visitMarks_[cell.getIndex()] == 0 && !cell.isToBeBursted()) {
            toBeDroppedCells_.insert(&cell);
            cell.markToBeDropped();
            forgetMarkedCell(&cell);
        }
    }
}

void RoundPlate::dropCellBall(PlateCell* cell, bool withRing)
{
    const Ball* ball = cell->getBall();
    if (ball == nullptr) {
        return;
    }
    DropBallInfo info;
    info.type = ball->getType();
    info.position = cell->getPositionInRoom();
    info.covers.oneLayerChocolate = ball->isCoveredByOneLayerChocolate();
    info.covers.twoLayerChocolate = ball->isCoveredByTwoLayerChocolate();
    info.covers.expandChocolate = ball->isCoveredByExpandChocolate();
    info.covers.colorSwitchRing = withRing && ball->isCoveredByColorSwitchRing();
    info.covers.shutter = ball->isCoveredByShutter();
    // False only for a closed shutter; a ball without a shutter counts as open.
    info.covers.shutterOpened = !(ball->isCoveredByShutter() && !ball->isShutterOpened());
    room_->dropDanglingBall(info);
    // Has to come last, since the info above is read from the ball that this removes.
    removeBall(cell);
}

void RoundPlate::dropCellBallWithoutCovers(PlateCell* cell)
{
    if (cell->getBall() == nullptr) {
        return;
    }
    // The covers keep their default values, so the ball falls without the ones it had on the
    // plate.
    DropBallInfo info;
    info.type = cell->getBall()->getType();
    info.position = cell->getPositionInRoom();
    room_->dropDanglingBall(info);
    removeBall(cell);
}

void RoundPlate::dropBallWhenJustAttachedBallHitWall(PlateCell* cell)
{
    dropCellBallWithoutCovers(cell);
}

void RoundPlate::dropDanglingBalls()
{
    // removeBall() erases from toBeDroppedCells_, so the loop walks a copy.
    const CellSet snapshot = toBeDroppedCells_;
    for (PlateCell* cell : snapshot) {
        dropCellBall(cell, true);
    }
}

void RoundPlate::tryToDropAlreadyDanglingBalls()
{
    if (toBeBurstedCells_.empty()) {
        return;
    }
    visitMarks_.fill(0);
    for (PlateCell* cell : toBeBurstedCells_) {
        // Floods from the balls still waiting to burst. A ball marked to drop that this does not
        // reach has nothing left to hang on and can fall now; one that is reached stays until a
        // later burst or the final drop.
        markNeighbourBallsWithID(cell, 1, visitMarks_);
    }
    const CellSet snapshot = toBeDroppedCells_;
    for (PlateCell* cell : snapshot) {
        if (visitMarks_[cell->getIndex()] == 0) {
            dropCellBall(cell, false);
        }
    }
}

void RoundPlate::dropAllTheBalls()
{
    const std::vector<PlateCell*> snapshot = occupiedCells_;
    for (PlateCell* cell : snapshot) {
        // Marked balls are left to the scheduled calls that will burst or drop them.
        if (!cell->isToBeRemoved()) {
            dropCellBall(cell, false);
        }
    }
}
