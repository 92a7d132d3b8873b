/*
 * Places one hexagonal slot, holds its ball and answers contact and danger questions about it.
 * Radius and angle fix the cell in the plate's own frame; adding the plate angle gives its room
 * position, and from that the scene position. The ball follows the room position, except while the
 * attach spring runs, when tickSpring moves it. SetDirector must come before setPosition, and
 * initialize after both, because the later calls use the room, the plate and the radius.
 */
#include "src/playfield/PlateCell.h"

#include "src/playfield/Ball.h"
#include "src/playfield/BallsPool.h"
#include "src/playfield/LevelManager.h"
#include "src/playfield/PolarPoint.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <cmath>
#include <utility>

float PlateCell::overshootDistance_ = 0.0f;

namespace {

engine::Vec2 polarToCartesian(float radius, float angle)
{
    return engine::Vec2(radius * std::cos(angle), radius * std::sin(angle));
}

constexpr float kTwoPi = PolarPoint::kTwoPi;
// Lets a cell that rests right at the start of a range still match it despite rounding.
constexpr float kRangeSlack = 0.01f;
constexpr float kFullOpacity = 255.0f;

} // namespace

const CellDangerRange* PlateCell::getRotatedAngleInDescendingRange(const std::vector<CellDangerRange>& ranges,
                                                                   float low, float high, float limit)
{
    for (const CellDangerRange& range : ranges) {
        if (range.startAngle >= low && range.startAngle <= high && range.endAngle <= limit) {
            return &range;
        }
    }
    return nullptr;
}

const CellDangerRange* PlateCell::getRotatedAngleInAscendingRange(const std::vector<CellDangerRange>& ranges, float low,
                                                                  float high, float limit)
{
    for (const CellDangerRange& range : ranges) {
        if (range.startAngle >= low && range.startAngle <= high && range.endAngle >= limit) {
            return &range;
        }
    }
    return nullptr;
}

bool PlateCell::isTwoAscendingRangeOverlap(float a, float b, float c, float d)
{
    return a <= d && b >= c;
}

bool PlateCell::isTwoDescendingRangeOverlap(float a, float b, float c, float d)
{
    return a >= d && b <= c;
}

PlateCell::~PlateCell()
{
    // Only the ring is released here; a ball goes back to the pool through removeBall.
    VortelGameRoom::releasePlayFieldSprite(inDangerRing_);
}

void PlateCell::SetDirector(VortelGameRoom* director, RoundPlate* plate)
{
    room_ = director;
    plate_ = plate;
}

void PlateCell::setPosition(int row, int column)
{
    const float r = VortelGameRoom::kBallRadius;
    row_ = row;
    column_ = column;
    // Rows lie sqrt(3)/2 of a diameter apart and odd rows shift left by one radius, so touching
    // cells are one diameter apart. With r = 10, row 1, column 1 gives x = 10, y = 17.32, hence
    // radius 20 and angle 60 degrees.
    const float y = 2.0f * r * kRowFactor * static_cast<float>(row);
    float x = 2.0f * r * static_cast<float>(column);
    if (row % 2 != 0) {
        x -= r;
    }
    radius_ = std::sqrt(x * x + y * y);
    // The centre cell has no direction of its own, so its angle is set to 0.
    angle_ = radius_ > 0.0f ? PolarPoint::wrapAngle(std::atan2(y, x)) : 0.0f;
    initializePositionInRoom();
    updatePositionInScene();
    overshootDistance_ = r;
}

void PlateCell::initializePositionInRoom()
{
    // Leaves out the plate angle, so this position stays the same while the plate turns; the
    // distance tests below rely on that.
    positionInPlate_ = polarToCartesian(radius_, angle_);
}

void PlateCell::updatePositionInScene()
{
    positionInRoom_ = polarToCartesian(radius_, angle_ + plateAngle_);
    positionInScene_ = room_->roomToScenePosition(positionInRoom_);
}

void PlateCell::initialize()
{
    updateNeighbourCells();
    calculateDangerAngleRanges();
}

void PlateCell::calculateDangerAngleRanges()
{
    // Cells out of danger keep empty lists, so no rotation of theirs can report a contact.
    if (!room_->isBallInDanger(radius_)) {
        return;
    }
    room_->getCellDangerAngleRanges(radius_, ascendingDangerRanges_);
    // The same ranges with their ends exchanged, for a plate turning the other way: each range
    // then starts at the edge met first. The order of the list itself is not reversed.
    descendingDangerRanges_ = ascendingDangerRanges_;
    for (CellDangerRange& range : descendingDangerRanges_) {
        std::swap(range.startAngle, range.endAngle);
        std::swap(range.startNormal, range.endNormal);
        std::swap(range.startPoint, range.endPoint);
    }
}

bool PlateCell::getRotatedAngleInRangeWhenFirstHitWallOrShooter(float from, float to, float& angle, engine::Vec2& point,
                                                                Vector& normal, bool descending) const
{
    const float pi = static_cast<float>(Vector::kPi);
    // d and c are the cell's own angles at the start and end of the turn. Both are lowered by the
    // same full turns, which keeps the sweep between them intact.
    float d = angle_ + from;
    float c = angle_ + to;
    while (d >= kTwoPi) {
        d -= kTwoPi;
        c -= kTwoPi;
    }
    const CellDangerRange* range = nullptr;
    if (descending) {
        // Read from the descending list, so a range starts at its high end.
        while (d < c && c - d > pi) {
            // An end given as a wrapped angle is brought back below the start: turning from 0.2 to
            // 6.0 (cell angle 0) is a short turn down to -0.28, not a long one up.
            c -= kTwoPi;
        }
        if (c >= 0.0f) {
            range = getRotatedAngleInDescendingRange(descendingDangerRanges_, c, d + kRangeSlack, d);
        } else {
            // The sweep passes angle 0, so it is searched in two parts, the part nearest the start
            // first. From 0.5 down to -0.5 that is 0 to 0.51, then 5.78 to a full turn.
            range = getRotatedAngleInDescendingRange(descendingDangerRanges_, 0.0f, d + kRangeSlack, d);
            if (range == nullptr) {
                range = getRotatedAngleInDescendingRange(descendingDangerRanges_, std::max(c + kTwoPi, 0.0f),
                                                         kTwoPi + kRangeSlack, kTwoPi);
            }
        }
    } else {
        while (d > c && d - c > pi) {
            // The mirror case: an end that wrapped past a full turn is raised above the start.
            c += kTwoPi;
        }
        if (c <= kTwoPi) {
            range = getRotatedAngleInAscendingRange(ascendingDangerRanges_, d - kRangeSlack, c, d);
        } else {
            // Here the sweep passes a full turn, so the stretch up to it is searched before the
            // one that begins again at 0.
            range = getRotatedAngleInAscendingRange(ascendingDangerRanges_, d - kRangeSlack, kTwoPi, d);
            if (range == nullptr) {
                range = getRotatedAngleInAscendingRange(ascendingDangerRanges_, -kRangeSlack,
                                                        std::min(c - kTwoPi, kTwoPi), 0.0f);
            }
        }
    }
    if (range == nullptr) {
        return false;
    }
    // Turns the contact's angle back into a plate angle by taking off the cell's own. A range
    // starting at 0.2 and a cell at 0.5 give -0.3, returned as 5.98.
    angle = range->startAngle - angle_;
    while (angle < 0.0f) {
        angle += kTwoPi;
    }
    point = range->startPoint;
    normal = range->startNormal;
    return true;
}

float PlateCell::getDangerFactor() const
{
    return room_->getDangerFactorOfBall(positionInRoom_, radius_);
}

void PlateCell::tryToCreateInDangerRing()
{
    // The ring is made once and then only shown or hidden, so its scale comes from the ball
    // present at that time.
    if (inDangerRing_ != nullptr) {
        return;
    }
    inDangerRing_ = room_->createPlayFieldSprite("BallIndangerRing.png", 2);
    if (ball_ != nullptr) {
        inDangerRing_->setScale(ball_->getSpriteOriginalScale());
    }
    inDangerRing_->setPosition(positionInScene_);
    inDangerRing_->setVisible(false);
    inDangerRing_->setColor(engine::Color3B{255, 255, 0});
}

void PlateCell::placeInDangerRing()
{
    tryToCreateInDangerRing();
    inDangerRing_->setPosition(positionInScene_);
    inDangerRing_->setVisible(true);
    tryToUpdateInDangerRingOpacity();
}

void PlateCell::tryToUpdateInDangerRingOpacity()
{
    if (inDangerRing_ != nullptr) {
        inDangerRing_->setOpacity(getDangerFactor() * kFullOpacity);
    }
}

void PlateCell::tickIndangerRing(float f)
{
    if (inDangerRing_ != nullptr) {
        // f moves the ring between 30% and 100% of its danger strength: with a danger factor of
        // 0.5 the opacity runs from 38.25 to 127.5.
        inDangerRing_->setOpacity(getDangerFactor() * kFullOpacity * (0.3f + 0.7f * f));
    }
}

void PlateCell::startSpring(const engine::Vec2& point, const Vector& direction)
{
    if (ball_ == nullptr) {
        return;
    }
    const engine::Vec2 start(point.x + direction.x * overshootDistance_, point.y + direction.y * overshootDistance_);
    // Kept relative to the cell rather than as a fixed point, so the bounce travels with the plate
    // if it turns meanwhile.
    springOffset_ = start - positionInRoom_;
    springTime_ = 0.0f;
    springDuration_ = kSpringDuration;
    springActive_ = true;
    ball_->setPositionInRoom(start);
}

void PlateCell::tickSpring(float dt)
{
    if (!springActive_) {
        return;
    }
    springTime_ += dt;
    float u = springTime_ / springDuration_;
    if (u >= 1.0f) {
        u = 1.0f;
        // Once this is cleared, rotate places the ball and the ring again.
        springActive_ = false;
    }
    // Elastic-out with period 0.45, shifted so the ball sits exactly in its cell at the end.
    const double pi = Vector::kPi;
    // The factor starts near 1 (ball at its start point), passes 0 at u = 0.1125 and goes
    // negative, about -0.235 at u = 0.2, which carries the ball past its cell before it settles.
    const float f =
        static_cast<float>(1.0 - (std::pow(2.0, -10.0 * u) * std::sin((u - 0.1125) * pi * 4.444) + 1.0 + 0.000171));
    const engine::Vec2 position = positionInRoom_ + springOffset_ * f;
    if (ball_ != nullptr) {
        ball_->setPositionInRoom(position);
    }
    if (inDangerRing_ != nullptr) {
        inDangerRing_->setPosition(room_->roomToScenePosition(position));
    }
}

void PlateCell::startSwitchingColor()
{
    if (ball_ != nullptr) {
        ball_->startSwitchingColor();
    }
}

void PlateCell::tickColorSwitching(float p)
{
    if (ball_ != nullptr) {
        ball_->tickColorSwitching(p);
    }
}

void PlateCell::dropColorSwitchRing()
{
    if (ball_ != nullptr) {
        ball_->dropColorSwitchRing();
    }
}

void PlateCell::startSwitchingShutter()
{
    if (ball_ != nullptr) {
        ball_->startSwitchingShutter();
    }
}

void PlateCell::tickShutterSwitching(float p)
{
    if (ball_ != nullptr) {
        ball_->tickShutterSwitching(p);
    }
}

void PlateCell::tickSwappingWithNeighbourBall(float p)
{
    if (ball_ != nullptr) {
        ball_->tickSwappingWithNeighbourBall(p);
    }
}

void PlateCell::updateNeighbourCells()
{
    const int a = row_;
    const int b = column_;
    const bool odd = a % 2 != 0;
    // Runs around the cell in order, so entries i and i + 3 lie opposite each other. For row 0,
    // column 0 the next row's neighbours are columns 1 and 0, as odd rows sit to the left.
    // PathSearch shifts odd rows the other way, so its slots do not match these.
    neighbours_[0] = plate_->getCell(a, b + 1);
    neighbours_[1] = plate_->getCell(a + 1, odd ? b : b + 1);
    neighbours_[2] = plate_->getCell(a + 1, odd ? b - 1 : b);
    neighbours_[3] = plate_->getCell(a, b - 1);
    neighbours_[4] = plate_->getCell(a - 1, odd ? b - 1 : b);
    neighbours_[5] = plate_->getCell(a - 1, odd ? b : b + 1);
}

Ball* PlateCell::addBall(BallType type, const BallCoverInfo* covers)
{
    // A full cell is refused, so the ball it holds is not lost to the pool.
    if (type == BallType::Empty || ball_ != nullptr) {
        return nullptr;
    }
    // Works on a copy: a placeholder adds its cover to the ones passed in, and the caller's struct
    // stays unchanged.
    BallCoverInfo resolved = covers != nullptr ? *covers : BallCoverInfo();
    switch (type) {
    case BallType::RandomOneLayerChocolate:
    case BallType::RandomExpandChocolate:
    case BallType::RandomTwoLayerChocolate:
    case BallType::RandomShutter: {
        const BallType placeholder = type;
        // The placeholder must become a real colour before the pool is asked for a ball.
        type = room_->getLevelManager()->getRandomBallTypeFromCurrentLevelTypes();
        if (placeholder == BallType::RandomOneLayerChocolate) {
            resolved.oneLayerChocolate = true;
        } else if (placeholder == BallType::RandomExpandChocolate) {
            resolved.expandChocolate = true;
        } else if (placeholder == BallType::RandomTwoLayerChocolate) {
            resolved.twoLayerChocolate = true;
        } else {
            resolved.shutter = true;
            // Starts open or closed with even chance.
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
    updatePositionInScene();
    updateNeighbourCells();
    if (room_->isBallInDanger(radius_)) {
        placeInDangerRing();
    }
    return ball_;
}

void PlateCell::removeBall()
{
    // The marks are cleared even when the cell is empty, so an old mark cannot strike the next
    // ball.
    toBeBursted_ = false;
    toBeDropped_ = false;
    if (ball_ == nullptr) {
        return;
    }
    room_->getBallsPool()->recycleBall(ball_);
    ball_ = nullptr;
    // Stops a bounce in progress, which would otherwise hold back the placing of the next ball in
    // rotate.
    springActive_ = false;
    updateNeighbourCells();
    if (inDangerRing_ != nullptr) {
        // Hidden, not released; the next ball added here shows it again.
        inDangerRing_->setVisible(false);
    }
}

void PlateCell::rotate(float plateAngle)
{
    plateAngle_ = plateAngle;
    updatePositionInScene();
    // During a bounce the ring and the ball belong to tickSpring; placing them here would pull
    // them back to the cell.
    if (inDangerRing_ != nullptr && !springActive_) {
        inDangerRing_->setPosition(positionInScene_);
        tryToUpdateInDangerRingOpacity();
    }
    if (ball_ != nullptr) {
        if (!springActive_) {
            ball_->setPositionInRoom(positionInRoom_);
        }
        // The ball takes degrees with the opposite sign: a plate angle of pi / 2 is passed as -90.
        ball_->onPlateRotated(static_cast<float>(-plateAngle * 180.0 / Vector::kPi));
    }
}

void PlateCell::rotateWhenShowUpOrVortelWind(float plateAngle, float s)
{
    plateAngle_ = plateAngle;
    updatePositionInScene();
    if (ball_ != nullptr) {
        ball_->setScaleRelativeToOriginalScale(s);
        // Scaling the position as well as the ball draws the whole plate towards the room's
        // centre: at s = 0.5 each ball sits halfway out. The danger ring is not moved here.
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
    // Uses the cell's angle without the plate's, so the distances hold for every rotation and
    // change only when the cell is placed elsewhere. The points must be in the plate's frame.
    const engine::Vec2 atAngleZero = polarToCartesian(radius_, angle_);
    for (int i = 0; i < kReferencePointCount; ++i) {
        distancesToReferencePoints_[i] = atAngleZero.distance(points[i]);
    }
}

bool PlateCell::mayCollidedWithBall(int referencePoint, float distance) const
{
    // A cheap filter before exact tests: a cell counts only if it is closer to the reference point
    // than the given distance; equal does not count. The index must lie between 0 and 6, as it is
    // not checked.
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
    // Beyond either end of the segment the nearest point is that end. For (0, 0) to (10, 0) and a
    // cell at (12, 3), t is 1.2, so the distance is taken to (10, 0): the square is 13, and 153
    // from the start.
    const engine::Vec2 nearest = t < 0.0f ? segment.start : (t > 1.0f ? segment.end : projection);
    distanceSquare = (positionInPlate_ - nearest).lengthSquared();
    startDistanceSquare = (positionInPlate_ - segment.start).lengthSquared();
}

float PlateCell::getDistanceSquareToBall(const engine::Vec2& p) const
{
    // p must be in the plate's frame, with the rotation taken out; the result is squared, so
    // compare it with a squared limit.
    return (positionInPlate_ - p).lengthSquared();
}
