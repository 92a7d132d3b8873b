/*
 * Gives the hexagon at the room's origin its sprite and its collision tests. The tests work with
 * ball centres against a hexagon larger than the drawn one, using edges built once for an unturned
 * shape. Turning changes only angle_ and the sprite, so the tests take their input relative to the
 * unturned hexagon.
 */
#include "src/playfield/CenterHexagon.h"

#include "src/playfield/PlateCell.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/sprites/Sprite.h"

#include <algorithm>

namespace {

// Corner angles; the last one lies a float step below 2*pi.
constexpr float kCornerAngles[CenterHexagon::kEdgeCount + 1] = {0.0f,       1.0471976f, 2.0943952f, 3.1415927f,
                                                                4.1887903f, 5.2359877f, 6.283185f};

constexpr int kSurroundingCells[CenterHexagon::kSurroundingCellCount][2] = {
    {0, 2}, {1, 2}, {2, 1}, {2, 0}, {2, -1}, {1, -1}, {0, -2}, {-1, -1}, {-2, -1}, {-2, 0}, {-2, 1}, {-1, 2}};

} // namespace

CenterHexagon::CenterHexagon(VortelGameRoom* room) : room_(room)
{
    // The sprite scale and the edges both use the radii, so these come first.
    calculateDimensions();
    createSprite();
    calculateDangerAreaSegments();
}

CenterHexagon::~CenterHexagon()
{
    VortelGameRoom::releasePlayFieldSprite(sprite_);
}

void CenterHexagon::createSprite()
{
    sprite_ = room_->createPlayFieldSprite("CenterHexagon.png", 2);
    sprite_->setPosition(room_->roomToScenePosition(engine::Vec2()));
    const float width = sprite_->getContentSize().width;
    baseScale_ = width > 0.0f ? 2.0f * sceneRadius_ / width : 1.0f;
    sprite_->setScale(baseScale_);
}

void CenterHexagon::calculateDimensions()
{
    const float r = VortelGameRoom::kBallRadius;
    const float c = PlateCell::kRowFactor;
    // With c the row factor, this reduces to 4r - r/c for the drawn corner radius, and the next
    // line to 4r - r/(2c) for the collision one.
    hexagonRadius_ = (2.0f * r * c * 2.0f - r) / c;
    collisionRadius_ = (r / 2.0f + hexagonRadius_ * c) / c;
    collisionRadiusSquare_ = collisionRadius_ * collisionRadius_;
    sceneRadius_ = room_->roomToSceneLength(hexagonRadius_);
}

void CenterHexagon::calculateDangerAreaSegments()
{
    for (int i = 0; i < kEdgeCount; ++i) {
        PolarSegment& edge = edges_[i];
        edge.start.radius = collisionRadius_;
        edge.start.radiusSquare = collisionRadiusSquare_;
        // Angles rise from corner to corner, which puts the inside on the same side of every edge;
        // isCollidedWithBall depends on that.
        edge.start.angle = kCornerAngles[i];
        edge.end = edge.start;
        edge.end.angle = kCornerAngles[i + 1];
        edge.calculateLength();
        edge.calculateDirection();
        cartesianEdges_[i] = edge.toCartesianWithoutRotation();
    }
}

void CenterHexagon::initializeSurroundingCells(RoundPlate* plate)
{
    for (int i = 0; i < kSurroundingCellCount; ++i) {
        surroundingCells_[i] = plate->getCell(kSurroundingCells[i][0], kSurroundingCells[i][1]);
    }
}

int CenterHexagon::edgeIndexOfAngle(float angle)
{
    // 2.5 falls between corners 2.094 and 3.142, giving edge 2. The clamp keeps a full turn on the
    // last edge instead of indexing past it.
    return std::clamp(static_cast<int>(angle / kEdgeAngle), 0, kEdgeCount - 1);
}

bool CenterHexagon::isCollidedWithBall(const PolarPoint& point) const
{
    // Beyond the corner circle no hit is possible. Inside it, only the edge in the point's own
    // sector needs testing.
    if (point.radiusSquare > collisionRadiusSquare_) {
        return false;
    }
    return !cartesianEdges_[edgeIndexOfAngle(point.angle)].isPointOnTheRight(point.toCartesianPoint());
}

bool CenterHexagon::getSegmentIntersectPosition(const Segment& segment, engine::Vec2& point, float& t) const
{
    float projectionT = 0.0f;
    engine::Vec2 projection;
    segment.getProjectionPoint(engine::Vec2(), projectionT, projection);
    if (projection.lengthSquared() > collisionRadiusSquare_) {
        return false;
    }
    Vector start(segment.start.x, segment.start.y);
    start.normalize();
    // A start at the centre has no direction, so angle 0 stands in.
    const float startAngle = start.length < Vector::kEpsilon ? 0.0f : Vector::polarAngleInRadian(start.x, start.y);
    const int i = edgeIndexOfAngle(startAngle);
    for (int step : {0, -1, 1}) {
        // Adding kEdgeCount keeps the index from going negative when step is -1 at edge 0.
        const int edge = (i + step + kEdgeCount) % kEdgeCount;
        if (segment.intersectWith(cartesianEdges_[edge], point, t)) {
            return true;
        }
    }
    return false;
}

void CenterHexagon::rotateByImpulse(float angle)
{
    angle_ = angle;
    // The sprite takes degrees with the opposite sign: pi/2 becomes -90.
    sprite_->setRotation(static_cast<float>(-angle * 180.0 / Vector::kPi));
}

void CenterHexagon::rotateWhenShowUpOrVortelWind(float angle, float scale)
{
    rotateByImpulse(angle);
    // Scales from baseScale_, so repeated calls do not build up.
    sprite_->setScale(baseScale_ * scale);
}

void CenterHexagon::hide()
{
    sprite_->setVisible(false);
}
