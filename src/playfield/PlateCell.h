#pragma once

#include "src/playfield/BallCoverInfo.h"
#include "src/playfield/BallType.h"
#include "src/playfield/CellDangerRange.h"
#include "src/playfield/Segment.h"

#include "engine/math/Vec2.h"

#include <array>
#include <vector>

namespace engine {
class Sprite;
}
class Ball;
class RoundPlate;
class VortelGameRoom;

// One slot of the plate's hexagonal grid. Only cells that were given their director (the room) exist.
class PlateCell {
public:
    static constexpr int kNeighbourCount = 6;
    static constexpr int kReferencePointCount = 7;
    // sqrt(3)/2 as the single-precision constant the grid is laid out with.
    static constexpr float kRowFactor = 0.86602545f;
    static constexpr float kSpringDuration = 0.4f;

    PlateCell() = default;
    ~PlateCell();
    PlateCell(const PlateCell&) = delete;
    PlateCell& operator=(const PlateCell&) = delete;

    void SetDirector(VortelGameRoom* director, RoundPlate* plate);
    bool exists() const { return room_ != nullptr; }
    void setPosition(int row, int column);
    void setIndex(int index) { index_ = index; }
    // Neighbours, then the danger ranges of a cell in danger.
    void initialize();
    void updateNeighbourCells();
    const std::array<PlateCell*, kNeighbourCount>& getNeighbourCells() const { return neighbours_; }

    // Resolves placeholder types to a level colour with their cover; null for Empty or a full cell.
    Ball* addBall(BallType type, const BallCoverInfo* covers);
    void removeBall();

    // Stores the plate angle (radians) and moves the cell and its ball with it.
    void rotate(float plateAngle);
    // The same for the show-up and wind spins: the ball sits at scale s of its room position.
    void rotateWhenShowUpOrVortelWind(float plateAngle, float s);

    void markToBeBursted() { toBeBursted_ = true; }
    void markToBeDropped() { toBeDropped_ = true; }
    bool isToBeBursted() const { return toBeBursted_; }
    bool isToBeDropped() const { return toBeDropped_; }
    bool isToBeRemoved() const { return toBeBursted_ || toBeDropped_; }

    // The attach bounce: the ball starts at point + direction * r and springs into the cell.
    void startSpring(const engine::Vec2& point, const Vector& direction);
    void tickSpring(float dt);
    bool isSpringing() const { return springActive_; }

    void calculateDangerAngleRanges();
    const std::vector<CellDangerRange>& getAscendingDangerRanges() const { return ascendingDangerRanges_; }
    const std::vector<CellDangerRange>& getDescendingDangerRanges() const { return descendingDangerRanges_; }
    // The first contact while the plate turns from plate angle `from` to `to`; angle is a plate angle.
    bool getRotatedAngleInRangeWhenFirstHitWallOrShooter(float from, float to, float& angle, engine::Vec2& point,
                                                         Vector& normal, bool descending) const;
    // One pass over a list: the first range whose start lies in [low, high] and whose end is at
    // most (descending) or at least (ascending) `limit`; null when none is.
    static const CellDangerRange* getRotatedAngleInDescendingRange(const std::vector<CellDangerRange>& ranges,
                                                                   float low, float high, float limit);
    static const CellDangerRange* getRotatedAngleInAscendingRange(const std::vector<CellDangerRange>& ranges, float low,
                                                                  float high, float limit);
    // Whether [a, b] meets [c, d], for ranges that grow, or [b, a] meets [d, c], for ranges that shrink.
    static bool isTwoAscendingRangeOverlap(float a, float b, float c, float d);
    static bool isTwoDescendingRangeOverlap(float a, float b, float c, float d);
    void tryToCreateInDangerRing();
    // Full ring strength for the cell's room position.
    void tryToUpdateInDangerRingOpacity();
    void tickIndangerRing(float f);
    engine::Sprite* getInDangerRing() const { return inDangerRing_; }

    // Forwarded to the ball; nothing without one.
    void startSwitchingColor();
    void tickColorSwitching(float p);
    void dropColorSwitchRing();
    void startSwitchingShutter();
    void tickShutterSwitching(float p);
    void tickSwappingWithNeighbourBall(float p);

    bool isBallCoveredByOneLayerChocolate() const;
    bool isBallCoveredByTwoLayerChocolate() const;
    bool isBallCoveredByExpandChocolate() const;
    bool isBallCoveredByColorSwitchRing() const;
    bool isBallCoveredByShutter() const;
    bool isBallShutterOpened() const;

    void calculateDistancesToReferencePoints(const std::array<engine::Vec2, kReferencePointCount>& points);
    bool mayCollidedWithBall(int referencePoint, float distance) const;
    bool mayIntersectWithSegment(int referencePoint, float distance) const;
    void getDistanceToSegment(const Segment& segment, float& distanceSquare, float& startDistanceSquare) const;
    float getDistanceSquareToBall(const engine::Vec2& p) const;

    int getRow() const { return row_; }
    int getColumn() const { return column_; }
    int getIndex() const { return index_; }
    float getRadius() const { return radius_; }
    float getAngle() const { return angle_; }
    float getPlateAngle() const { return plateAngle_; }
    const engine::Vec2& getPositionInPlate() const { return positionInPlate_; }
    const engine::Vec2& getPositionInRoom() const { return positionInRoom_; }
    const engine::Vec2& getPositionInScene() const { return positionInScene_; }
    Ball* getBall() const { return ball_; }

    // The plate-frame position, or the room and scene positions, anew from radius and angles.
    void initializePositionInRoom();
    void updatePositionInScene();

private:
    float getDangerFactor() const;
    void placeInDangerRing();

    VortelGameRoom* room_ = nullptr;
    RoundPlate* plate_ = nullptr;
    int row_ = 0;
    int column_ = 0;
    int index_ = 0;
    bool toBeBursted_ = false;
    bool toBeDropped_ = false;
    float radius_ = 0.0f;
    float angle_ = 0.0f;
    float plateAngle_ = 0.0f;
    engine::Vec2 positionInPlate_;
    engine::Vec2 positionInRoom_;
    engine::Vec2 positionInScene_;
    Ball* ball_ = nullptr;
    engine::Sprite* inDangerRing_ = nullptr;
    std::vector<CellDangerRange> ascendingDangerRanges_;
    std::vector<CellDangerRange> descendingDangerRanges_;
    bool springActive_ = false;
    float springTime_ = 0.0f;
    float springDuration_ = kSpringDuration;
    engine::Vec2 springOffset_;
    std::array<float, kReferencePointCount> distancesToReferencePoints_{};
    std::array<PlateCell*, kNeighbourCount> neighbours_{};
    // The ball radius, refreshed whenever a cell is placed.
    static float overshootDistance_;
};
