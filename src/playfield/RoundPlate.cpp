#include "src/playfield/RoundPlate.h"

#include "src/playfield/Ball.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/sprites/Sprite.h"

#include <cstdlib>

namespace {

constexpr int kReferenceCells[PlateCell::kReferencePointCount - 1][2] = {
    {0, 8}, {8, 4}, {8, -4}, {0, -8}, {-8, -4}, {-8, 4}};

} // namespace

RoundPlate::RoundPlate(VortelGameRoom* room) : room_(room), centerHexagon_(room)
{
    occupiedCells_.reserve(kCellCount);
    for (int index = 0; index < kCellCount; ++index) {
        cells_[index].setIndex(index);
    }
    for (int row = kGridMin; row < kGridEnd; ++row) {
        for (int column = kGridMin; column < kGridEnd; ++column) {
            const int index = getCellIndex(row, column);
            if (index >= 0) {
                cells_[index].setRoom(room, this);
                cells_[index].setPosition(row, column);
            }
        }
    }
    referencePoints_[0] = engine::Vec2();
    for (int i = 1; i < PlateCell::kReferencePointCount; ++i) {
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

void RoundPlate::createVortelWindSprite()
{
    vortelWindSprite_ = room_->createPlayFieldSprite("VortelWindEffect.png", 4);
    const float width = vortelWindSprite_->getContentSize().width;
    vortelWindSpriteScale_ = width > 0.0f ? room_->getSceneWidth() / width : 1.0f;
    vortelWindSprite_->setScale(vortelWindSpriteScale_);
    vortelWindSprite_->setVisible(false);
    vortelWindSprite_->setOpacity(0.0f);
    vortelWindSprite_->setPosition(room_->roomToScenePosition(engine::Vec2()));
}

bool RoundPlate::isCenterCell(int row, int column)
{
    return (row == 0 && column >= -1 && column <= 1) || ((row == 1 || row == -1) && (column == 0 || column == 1));
}

int RoundPlate::getCellIndex(int row, int column)
{
    if (row < kGridMin || row >= kGridEnd || column < kGridMin || column >= kGridEnd || isCenterCell(row, column)) {
        return -1;
    }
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
    occupiedCells_.push_back(cell);
    room_->onPlateBallsCountUpdated(getBallsCount());
    for (PlateCell* neighbour : cell->getNeighbourCells()) {
        if (neighbour != nullptr) {
            neighbour->updateNeighbourCells();
        }
    }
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
            occupiedCells_[i] = occupiedCells_.back();
            occupiedCells_.pop_back();
            break;
        }
    }
    room_->onPlateBallsCountUpdated(getBallsCount());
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
    point.angle = unit.length < Vector::kEpsilon ? 0.0f : Vector::polarAngleInRadian(unit.x, unit.y);
    return point;
}

void RoundPlate::setAngle(float angle)
{
    previousAngle_ = angle_;
    angle_ = angle;
}

void RoundPlate::rotateByImpulse()
{
    centerHexagon_.rotateByImpulse(angle_);
    for (PlateCell& cell : cells_) {
        if (cell.exists()) {
            cell.rotate(angle_);
        }
    }
}
