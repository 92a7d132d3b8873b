#pragma once

#include "src/playfield/BallCoverInfo.h"
#include "src/playfield/BallType.h"
#include "src/playfield/CenterHexagon.h"
#include "src/playfield/PlateCell.h"
#include "src/playfield/PolarPoint.h"
#include "src/playfield/Vector.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

namespace engine {
class Sprite;
}
class Ball;
class CenterKey;
class VortelGameRoom;

// The rotating plate: 1024 cell slots of rows and columns -15 to 15 around the centre hexagon,
// the occupied cells and the cell sets the special rules work on.
class RoundPlate {
public:
    static constexpr int kCellCount = 1024;
    static constexpr int kGridMin = -15;
    static constexpr int kGridEnd = 16;

    static constexpr float kBurstDelayPerDiameter = 0.1f;
    static constexpr float kFinalDropDelay = 0.1f;
    static constexpr float kColorSwitchDuration = 1.5f;
    static constexpr float kBatSwapIdle = 0.5f;

    // Ordered by cell index: the cells lie in one array.
    using CellSet = std::set<PlateCell*>;

    struct CandidateCellInfo {
        PlateCell* cell;
        float distanceSquare;
    };
    struct SameColorCellInfo {
        PlateCell* cell;
        float distance;
        float delay;
    };
    // How far a flying ball stays from one reference point, less the reach of a touch: 2r for
    // a segment, 1.5r for a point.
    struct PlateReferencePointInfo {
        int index;
        float distanceToSegment;
        float distanceToPoint;
    };
    // Nearest first.
    static bool compareCandidateCellInfo(const CandidateCellInfo& a, const CandidateCellInfo& b);
    static bool compareSameColorCellInfo(const SameColorCellInfo& a, const SameColorCellInfo& b);
    // Largest segment distance first: the point that rules out most cells is tried first.
    static bool comparePlateReferencePointInfo(const PlateReferencePointInfo& a, const PlateReferencePointInfo& b);

    explicit RoundPlate(VortelGameRoom* room);
    ~RoundPlate();
    RoundPlate(const RoundPlate&) = delete;
    RoundPlate& operator=(const RoundPlate&) = delete;

    void initialize();

    // Index of (row, column), or -1 where no cell exists.
    static int getCellIndex(int row, int column);
    static bool isCenterCell(int row, int column);
    PlateCell* getCell(int row, int column);
    PlateCell& getCellAtIndex(int index) { return cells_[index]; }

    // Null when no cell is there, the type is Empty or the cell is full.
    Ball* addBall(int row, int column, BallType type, const BallCoverInfo* covers);
    void removeBall(PlateCell* cell);
    void updateOnPlateBallTypes();

    void tick(float dt);

    // A shot ball touched the ball of `cell` at `point` (room frame) moving along the unit
    // `direction` (its radian angle calculated); burstCount is the size of the bursting group.
    void onShootBallHitPlateBall(PlateCell* cell, const engine::Vec2& point, BallType type, const Vector& direction,
                                 int& burstCount);
    void onPenaltyBallHitHexagon(const engine::Vec2& point, BallType type, const Vector& direction);
    void onPenaltyBallHitPlateBall(PlateCell* cell, const engine::Vec2& point, BallType type, const Vector& direction);
    PlateCell* tryToAttachBallToPlate(const engine::Vec2& point, BallType type, const Vector& direction,
                                      PlateCell* const* cells, int count);
    // The group size when three or more burst (the bursts are queued), else 0.
    int tryToBurstSameColorBalls(PlateCell* cell);
    void markToBeDroppedDanglingCells();
    void dropDanglingBalls();
    void tryToDropAlreadyDanglingBalls();
    void dropAllTheBalls();
    void dropBallWhenJustAttachedBallHitWall(PlateCell* cell);
    void tickSpringCells(float dt);

    BallType getNextTypeOfColorSwitch(BallType type) const;
    void tickSwitchColorCells(float dt);
    void tickShutterSwitchingCells(float dt);
    void tryToSwapBatBallWithNeighbourBalls();
    void tickSwappingWithNeighbourBalls(float dt);
    void tryToExpandChocolateWhenNoBallsAreBursted();

    PolarPoint getPolarPointWithoutRotate(const engine::Vec2& p) const;
    // The same with the plate angle taken off the angle, wrapped into [0, 2*pi).
    PolarPoint getPolarPointRelativeToPlate(const engine::Vec2& p) const;

    // Collision of a flying ball (room frame). The cheap test names the hexagon and a cell the
    // ball may touch; the exact test along the last stretch of flight decides which came first.
    void doCollisionDetectionWithBall(const engine::Vec2& p, bool& hexagonHit, PlateCell*& cell);
    bool isHexagonCollidedWithShootBall(const engine::Vec2& p) const;
    PlateCell* getPlateCellCollidedWithShootBall(const engine::Vec2& p);
    // Point in the room frame; ties between the hexagon and a ball go to the ball.
    bool getSegmentIntersectPosition(const Segment& segment, engine::Vec2& point, bool& hexagonHit, PlateCell*& cell);
    void setAngle(float angle);
    void beforeGameStart();
    void startRotatingShowUp();
    // Throws off the balls near the danger line, drops what hangs loose and spins hard.
    void activateVortelWind();
    // The VortelWind spin alone, without dropping the balls near the walls.
    void startRotatingWhenVortelWind();
    // The danger rings' flashing step of the plate's tick.
    void tickInDangerCellRingFlashing(float dt);
    void tickRotatingByImpulse(float dt);
    void tickRotatingShowUpOrVortelWind(float dt);
    // Applies the plate angle to the hexagon and every cell, stopping at the first danger contact.
    void rotateByImpulse();
    void stopRotating();
    void breakToParts();
    void clearInDangerCells() { inDangerCells_.clear(); }
    bool ifInDangerCellsCollideWithWallOrShooter(PlateCell*& cell, float& angle, engine::Vec2& point,
                                                 Vector& normal) const;
    void setStrongSpin(bool strongSpin) { isStrongSpin_ = strongSpin; }
    bool isStrongSpin() const { return isStrongSpin_; }
    float getAngle() const { return angle_; }
    float getPreviousAngle() const { return previousAngle_; }
    bool isRotatingByImpulse() const { return isImpulseRotating_; }
    bool isRotatingShowUp() const { return isShowUpSpinning_; }
    bool isRotatingVortelWind() const { return isVortelWindSpinning_; }
    float getAngularVelocity() const { return omega_; }
    float getInitialAngularVelocity() const { return omega0_; }
    float getImpulseDuration() const { return duration_; }
    bool isSwitchingColor() const { return isColorSwitching_; }
    bool isSwitchingShutter() const { return isShutterSwitching_; }
    PlateCell* getLastHitCell() const { return lastHitCell_; }
    PlateCell* getLastAttachedCell() const { return lastAttachedCell_; }
    CenterKey& getCenterKey() { return *centerKey_; }

    int getBallsCount() const { return static_cast<int>(occupiedCells_.size()); }
    const std::vector<PlateCell*>& getOccupiedCells() const { return occupiedCells_; }
    const CenterHexagon& getCenterHexagon() const { return centerHexagon_; }
    engine::Sprite* getVortelWindSprite() const { return vortelWindSprite_; }
    float getVortelWindSpriteScale() const { return vortelWindSpriteScale_; }
    const std::array<engine::Vec2, PlateCell::kReferencePointCount>& getReferencePoints() const
    {
        return referencePoints_;
    }
    const std::set<BallType>& getAllBallTypes() const { return allBallTypes_; }
    const std::set<BallType>& getColorBallTypes() const { return colorBallTypes_; }
    const CellSet& getInDangerCells() const { return inDangerCells_; }
    const CellSet& getToBeBurstedCells() const { return toBeBurstedCells_; }
    const CellSet& getToBeDroppedCells() const { return toBeDroppedCells_; }
    const CellSet& getSpringingCells() const { return springingCells_; }
    const CellSet& getExpandChocolateCells() const { return expandChocolateCells_; }
    const CellSet& getColorSwitchRingCells() const { return colorSwitchRingCells_; }
    const CellSet& getBatCells() const { return batCells_; }
    const CellSet& getShutterCells() const { return shutterCells_; }
    const CellSet& getBatSwappedCells() const { return batSwappedCells_; }

private:
    using VisitMarks = std::array<int, kCellCount>;

    void createVortelWindSprite();
    // The start of a hit spin: x stands for |sin phi|, negative for phi >= pi.
    void rotateOnImpulse(float x, bool negative);
    void markSameColorBall(PlateCell* cell, BallType type, VisitMarks& marks, std::vector<PlateCell*>& group);
    void markCellGroupIDExceptToBeBurstedCell(PlateCell* cell, int id, VisitMarks& marks);
    void markNeighbourBallsWithID(PlateCell* cell, int id, VisitMarks& marks);
    void removeNeighbourCellsChocolate(PlateCell* cell);
    void removeOneChocolateLayer(PlateCell* cell);
    void burstCellOfList(const std::shared_ptr<const std::vector<SameColorCellInfo>>& list, size_t n);
    void finishBurstSequence();
    // Leaves the in-danger, ring and shutter sets once marked to burst or drop.
    void forgetMarkedCell(PlateCell* cell);
    void dropCellBall(PlateCell* cell, bool withRing);
    void dropCellBallWithoutCovers(PlateCell* cell);
    void dropInDangerOrNearWallCell(PlateCell* cell);
    void startSpringing(PlateCell* cell, const engine::Vec2& point, const Vector& direction);
    void startSwitchingOnHit();
    void applyShowUpOrVortelWindScale(float s);
    void updateVortelWindSprite(float u);
    // Occupied, unmarked cells that the triangle inequality cannot rule out: each reference
    // point i excludes the cells no farther from it than reach[i].
    // The reference points' infos for a point or a segment in the plate frame.
    void getDistancesFromReferencePoint(const engine::Vec2& q, PlateReferencePointInfo* infos) const;
    void getMinimumDistanceFromReferencePointToSegment(const Segment& segment, PlateReferencePointInfo* infos) const;
    // The cells within reach of every reference point, tried in the infos' order.
    void collectCollisionCandidates(const PlateReferencePointInfo* infos, bool segmentReach,
                                    std::vector<PlateCell*>& out) const;

    VortelGameRoom* room_;
    CenterHexagon centerHexagon_;
    engine::Sprite* vortelWindSprite_ = nullptr;
    float vortelWindSpriteScale_ = 1.0f;
    std::unique_ptr<CenterKey> centerKey_;
    bool isStrongSpin_ = false;
    bool isImpulseRotating_ = false;
    bool isShowUpSpinning_ = false;
    bool isVortelWindSpinning_ = false;
    float elapsed_ = 0.0f;
    float omega_ = 0.0f;
    float omega0_ = 0.0f;
    float theta0_ = 0.0f;
    float alpha_ = 0.0f;
    float duration_ = 0.0f;
    float angle_ = 0.0f;
    float previousAngle_ = 0.0f;
    float ringFlashTime_ = 0.0f;
    float colorSwitchTime_ = 0.0f;
    float shutterTime_ = 0.0f;
    float batSwapTime_ = kBatSwapIdle;
    bool isColorSwitching_ = false;
    bool isShutterSwitching_ = false;
    PlateCell* lastHitCell_ = nullptr;
    PlateCell* lastAttachedCell_ = nullptr;
    std::array<PlateCell, kCellCount> cells_;
    std::vector<PlateCell*> occupiedCells_;
    CellSet inDangerCells_;
    CellSet toBeBurstedCells_;
    CellSet toBeDroppedCells_;
    CellSet springingCells_;
    CellSet expandChocolateCells_;
    CellSet colorSwitchRingCells_;
    CellSet batCells_;
    CellSet shutterCells_;
    CellSet batSwappedCells_;
    CellSet chocolateRemovedCells_;
    VisitMarks visitMarks_{};
    std::array<engine::Vec2, PlateCell::kReferencePointCount> referencePoints_;
    std::set<BallType> allBallTypes_;
    std::set<BallType> colorBallTypes_;
    std::vector<PlateCell*> collisionScratch_;
};
