#include "src/playfield/PlateCell.h"

#include "src/playfield/Ball.h"
#include "src/playfield/BallsPool.h"
#include "src/playfield/LevelManager.h"
#include "src/playfield/PolarPoint.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/platform/Random.h"

#include <cmath>

float PlateCell::overshootDistance_ = 0.0f;

namespace {

engine::Vec2 polarToCartesian(float radius, float angle)
{
    return engine::Vec2(radius * std::cos(angle), radius * std::sin(angle));
}

} // namespace

void PlateCell::setRoom(VortelGameRoom* room, RoundPlate* plate)
{
    room_ = room;
    plate_ = plate;
}

void PlateCell::setPosition(int row, int column)
{
    const float r = VortelGameRoom::kBallRadius;
    row_ = row;
    column_ = column;
    const float y = 2.0f * r * kRowFactor * static_cast<float>(row);
    float x = 2.0f * r * static_cast<float>(column);
    if (row % 2 != 0) {
        x -= r;
    }
    radius_ = std::sqrt(x * x + y * y);
    angle_ = radius_ > 0.0f ? PolarPoint::wrapAngle(std::atan2(y, x)) : 0.0f;
    positionInPlate_ = polarToCartesian(radius_, angle_);
    updateRoomAndScenePositions();
    overshootDistance_ = r;
}

void PlateCell::updateRoomAndScenePositions()
{
    positionInRoom_ = polarToCartesian(radius_, angle_ + plateAngle_);
    positionInScene_ = room_->roomToScenePosition(positionInRoom_);
}

void PlateCell::initialize()
{
    updateNeighbourCells();
}

void PlateCell::updateNeighbourCells()
{
    const int a = row_;
    const int b = column_;
    const bool odd = a % 2 != 0;
    neighbours_[0] = plate_->getCell(a, b + 1);
    neighbours_[1] = plate_->getCell(a + 1, odd ? b : b + 1);
    neighbours_[2] = plate_->getCell(a + 1, odd ? b - 1 : b);
    neighbours_[3] = plate_->getCell(a, b - 1);
    neighbours_[4] = plate_->getCell(a - 1, odd ? b - 1 : b);
    neighbours_[5] = plate_->getCell(a - 1, odd ? b : b + 1);
}

Ball* PlateCell::addBall(BallType type, const BallCoverInfo* covers)
{
    if (type == BallType::Empty || ball_ != nullptr) {
        return nullptr;
    }
    BallCoverInfo resolved = covers != nullptr ? *covers : BallCoverInfo();
    switch (type) {
    case BallType::RandomOneLayerChocolate:
    case BallType::RandomExpandChocolate:
    case BallType::RandomTwoLayerChocolate:
    case BallType::RandomShutter: {
        const BallType placeholder = type;
        type = room_->getLevelManager()->getRandomBallTypeFromCurrentLevelTypes();
        if (placeholder == BallType::RandomOneLayerChocolate) {
            resolved.oneLayerChocolate = true;
        } else if (placeholder == BallType::RandomExpandChocolate) {
            resolved.expandChocolate = true;
        } else if (placeholder == BallType::RandomTwoLayerChocolate) {
            resolved.twoLayerChocolate = true;
        } else {
            resolved.shutter = true;
            resolved.shutterOpened = engine::Random::systemRandom() % 2 == 0;
        }
        break;
    }
    default:
        break;
    }
    ball_ = room_->getBallsPool()->getBall(type, &resolved);
    if (ball_ == nullptr) {
        return nullptr;
    }
    ball_->setPositionInRoom(positionInRoom_);
    ball_->show();
    updateRoomAndScenePositions();
    updateNeighbourCells();
    return ball_;
}

void PlateCell::removeBall()
{
    toBeBursted_ = false;
    toBeDropped_ = false;
    if (ball_ == nullptr) {
        return;
    }
    room_->getBallsPool()->recycleBall(ball_);
    ball_ = nullptr;
    updateNeighbourCells();
}

void PlateCell::rotate(float plateAngle)
{
    plateAngle_ = plateAngle;
    updateRoomAndScenePositions();
    if (ball_ != nullptr) {
        ball_->setPositionInRoom(positionInRoom_);
        ball_->onPlateRotated(static_cast<float>(-plateAngle * 180.0 / Vector::kPi));
    }
}

void PlateCell::rotateWhenShowUpOrVortelWind(float plateAngle, float s)
{
    plateAngle_ = plateAngle;
    updateRoomAndScenePositions();
    if (ball_ != nullptr) {
        ball_->setScaleRelativeToOriginalScale(s);
        ball_->setPositionInRoom(positionInRoom_ * s);
        ball_->onPlateRotated(static_cast<float>(-plateAngle * 180.0 / Vector::kPi));
    }
}

bool PlateCell::isBallCoveredByOneLayerChocolate() const
{
    return ball_ != nullptr && ball_->isCoveredByOneLayerChocolate();
}

bool PlateCell::isBallCoveredByTwoLayerChocolate() const
{
    return ball_ != nullptr && ball_->isCoveredByTwoLayerChocolate();
}

bool PlateCell::isBallCoveredByExpandChocolate() const
{
    return ball_ != nullptr && ball_->isCoveredByExpandChocolate();
}

bool PlateCell::isBallCoveredByColorSwitchRing() const
{
    return ball_ != nullptr && ball_->isCoveredByColorSwitchRing();
}

bool PlateCell::isBallCoveredByShutter() const
{
    return ball_ != nullptr && ball_->isCoveredByShutter();
}

bool PlateCell::isBallShutterOpened() const
{
    return ball_ != nullptr && ball_->isShutterOpened();
}

void PlateCell::calculateDistancesToReferencePoints(const std::array<engine::Vec2, kReferencePointCount>& points)
{
    const engine::Vec2 atAngleZero = polarToCartesian(radius_, angle_);
    for (int i = 0; i < kReferencePointCount; ++i) {
        distancesToReferencePoints_[i] = atAngleZero.distance(points[i]);
    }
}

bool PlateCell::mayCollidedWithBall(int referencePoint, float distance) const
{
    return !(distance >= distancesToReferencePoints_[referencePoint]);
}

bool PlateCell::mayIntersectWithSegment(int referencePoint, float distance) const
{
    return mayCollidedWithBall(referencePoint, distance);
}

void PlateCell::getDistanceToSegment(const Segment& segment, float& distanceSquare, float& startDistanceSquare) const
{
    float t = 0.0f;
    engine::Vec2 projection;
    segment.getProjectionPoint(positionInPlate_, t, projection);
    const engine::Vec2 nearest = t < 0.0f ? segment.start : (t > 1.0f ? segment.end : projection);
    distanceSquare = (positionInPlate_ - nearest).lengthSquared();
    startDistanceSquare = (positionInPlate_ - segment.start).lengthSquared();
}

float PlateCell::getDistanceSquareToBall(const engine::Vec2& p) const
{
    return (positionInPlate_ - p).lengthSquared();
}
