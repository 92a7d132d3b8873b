#pragma once

#include "src/playfield/PolarPoint.h"
#include "src/playfield/PolarSegment.h"
#include "src/playfield/Segment.h"

#include <array>

namespace engine {
class Sprite;
}
class PlateCell;
class RoundPlate;
class VortelGameRoom;

// The fixed hexagon in the plate's middle: its collision edges and the ring of twelve cells
// around it that every ball on the plate must stay connected to.
class CenterHexagon {
public:
    static constexpr int kEdgeCount = 6;
    static constexpr int kSurroundingCellCount = 12;
    static constexpr double kEdgeAngle = 1.0471975511965976;

    explicit CenterHexagon(VortelGameRoom* room);
    ~CenterHexagon();
    CenterHexagon(const CenterHexagon&) = delete;
    CenterHexagon& operator=(const CenterHexagon&) = delete;

    void initializeSurroundingCells(RoundPlate* plate);
    const std::array<PlateCell*, kSurroundingCellCount>& getSurroundingCells() const { return surroundingCells_; }

    // Point in the plate frame; on or inside an edge counts as a hit.
    bool isCollidedWithBall(const PolarPoint& point) const;
    // Segment in the plate frame (with deltas and lengthSquare calculated).
    bool getSegmentIntersectPosition(const Segment& segment, engine::Vec2& point, float& t) const;
    // Radians counter-clockwise; the sprite turns the other way in the engine's clockwise degrees.
    void rotateByImpulse(float angle);
    void rotateWhenShowUpOrVortelWind(float angle, float scale);
    void hide();
    // A shot reaching the hexagon changes nothing on it.
    void onCollidedWithShootBall() const {}

    float getHexagonRadius() const { return hexagonRadius_; }
    float getCollisionRadius() const { return collisionRadius_; }
    float getCollisionRadiusSquare() const { return collisionRadiusSquare_; }
    float getAngle() const { return angle_; }
    const PolarSegment& getEdge(int i) const { return edges_[i]; }
    float getSceneRadius() const { return sceneRadius_; }
    float getBaseScale() const { return baseScale_; }
    engine::Sprite* getSprite() const { return sprite_; }

private:
    void calculateDimensions();
    void createSprite();
    void calculateDangerAreaSegments();
    static int edgeIndexOfAngle(float angle);

    VortelGameRoom* room_;
    engine::Sprite* sprite_ = nullptr;
    float baseScale_ = 1.0f;
    float sceneRadius_ = 0.0f;
    float hexagonRadius_ = 0.0f;
    float collisionRadius_ = 0.0f;
    float collisionRadiusSquare_ = 0.0f;
    float angle_ = 0.0f;
    std::array<PolarSegment, kEdgeCount> edges_;
    // The edges without rotation, as plain segments for the side and crossing tests.
    std::array<Segment, kEdgeCount> cartesianEdges_;
    std::array<PlateCell*, kSurroundingCellCount> surroundingCells_{};
};
