// RoundPlate's spins and the danger stop; the rest of the class is in RoundPlate.cpp.
#include "src/playfield/RoundPlate.h"

#include "src/playfield/Ball.h"
#include "src/playfield/CenterKey.h"
#include "src/playfield/DropBallInfo.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// Drives the plate's angle through the hit spin, the show-up spin and the VortelWind spin, which
// share angle_, omega_, omega0_ and elapsed_. A start method sets this state and a flag, and the
// matching tick advances it and turns the hexagon and cells. The hit spin follows a closed formula
// and stops at the first contact of an in-danger ball. The other two lose speed step by step and
// make no contact check.
constexpr double kTwoPiExact = 6.283185307179586;
constexpr float kTwoPi = PolarPoint::kTwoPi;
constexpr float kShowUpAngularVelocity = -10.0f;
constexpr float kVortelWindAngularVelocity = -20.0f;

// Brings an angle into one turn by repeated steps: -0.5 becomes about 5.78.
float wrapIntoTurn(double angle)
{
    while (angle >= kTwoPiExact) {
        angle -= kTwoPiExact;
    }
    while (angle < 0.0) {
        angle += kTwoPiExact;
    }
    return static_cast<float>(angle);
}

} // namespace

void RoundPlate::rotateOnImpulse(float x, bool negative)
{
    const double n = static_cast<double>(getBallsCount());
    // The fewer balls on the plate, the harder a hit turns it. With x = 1, an empty plate gains
    // about 6.87 and one with 100 balls about 0.30 radians per second.
    float deltaOmega = static_cast<float>(x * Vector::kPi / 14.0 * (1200.0 / (std::pow(n, 1.6) + 40.0) + 0.6));
    if (negative) {
        deltaOmega = -deltaOmega;
    }
    if (isStrongSpin_) {
        deltaOmega *= 1.5f;
    }
    // The hit adds to the current speed, so hits in one direction build up and opposite ones
    // cancel.
    omega0_ = omega_ + deltaOmega;
    isImpulseRotating_ = true;
    isShowUpSpinning_ = false;
    isVortelWindSpinning_ = false;
    vortelWindSprite_->setVisible(false);
    duration_ = isStrongSpin_ ? 7.0f : 3.0f;
    elapsed_ = 0.0f;
    theta0_ = angle_;
    // Constant braking that reaches zero exactly at duration_: 3 radians per second over 3 seconds
    // gives -1 and a total turn of 4.5 radians.
    alpha_ = -omega0_ / duration_;
}

void RoundPlate::tickRotatingByImpulse(float dt)
{
    elapsed_ += dt;
    bool finalStep = false;
    if (elapsed_ >= duration_) {
        // Clamping the time makes the speed below end at zero instead of changing sign.
        elapsed_ = duration_;
        isImpulseRotating_ = false;
        finalStep = true;
    }
    omega_ = omega0_ + alpha_ * elapsed_;
    // Computed from the start of the spin, not from the last frame, so frame errors do not add up.
    const double theta = theta0_ + omega0_ * elapsed_ + 0.5 * alpha_ * static_cast<double>(elapsed_) * elapsed_;
    previousAngle_ = angle_;
    // theta is unwrapped while previousAngle_ lies within one turn, so whole turns are taken off:
    // 12.7 - 0.1 = 12.6 becomes about 0.03.
    double step = theta - previousAngle_;
    while (step > Vector::kPi) {
        step -= kTwoPiExact;
    }
    while (step < -Vector::kPi) {
        step += kTwoPiExact;
    }
    // Rounding may pull the last step back against the spin; the plate never turns back.
    if (!(finalStep && step * omega0_ < 0.0)) {
        angle_ = wrapIntoTurn(theta);
    }
    rotateByImpulse();
}

void RoundPlate::rotateByImpulse()
{
    PlateCell* cell = nullptr;
    float contactAngle = 0.0f;
    engine::Vec2 point;
    Vector normal;
    if (ifInDangerCellsCollideWithWallOrShooter(cell, contactAngle, point, normal)) {
        isImpulseRotating_ = false;
        // Going back to the contact angle before the cells are turned leaves the ball at the wall
        // or shooter instead of beyond it.
        angle_ = contactAngle;
        omega_ = 0.0f;
        room_->onBallHitWallOrShooter(point, normal);
    }
    centerHexagon_.rotateByImpulse(angle_);
    for (PlateCell& each : cells_) {
        if (each.exists()) {
            each.rotate(angle_);
        }
    }
    room_->onPlateIsRotated();
}

// Picks the contact reached first between previousAngle_ and angle_, in the direction given by the
// sign of omega0_. The output arguments are written only when a contact is found.
bool RoundPlate::ifInDangerCellsCollideWithWallOrShooter(PlateCell*& cell, float& angle, engine::Vec2& point,
                                                         Vector& normal) const
{
    const bool descending = omega0_ < 0.0f;
    bool found = false;
    float nearest = 0.0f;
    for (PlateCell* candidate : inDangerCells_) {
        if (candidate->isSpringing()) {
            continue;
        }
        float contact = 0.0f;
        engine::Vec2 contactPoint;
        Vector contactNormal;
        if (!candidate->getRotatedAngleInRangeWhenFirstHitWallOrShooter(previousAngle_, angle_, contact, contactPoint,
                                                                        contactNormal, descending)) {
            continue;
        }
        float distance = descending ? previousAngle_ - contact : contact - previousAngle_;
        // A contact past the zero angle gives a negative distance: descending from 0.1 to 6.2 is
        // -6.1, which becomes about 0.18.
        while (distance < 0.0f) {
            distance += kTwoPi;
        }
        if (!found || distance < nearest) {
            found = true;
            nearest = distance;
            cell = candidate;
            angle = contact;
            point = contactPoint;
            normal = contactNormal;
        }
    }
    return found;
}

void RoundPlate::stopRotating()
{
    isImpulseRotating_ = false;
    // The next hit adds to omega_, so leftover speed would carry into it.
    omega_ = 0.0f;
}

void RoundPlate::breakToParts()
{
    isImpulseRotating_ = false;
    centerHexagon_.hide();
    centerKey_->hide();
}

void RoundPlate::beforeGameStart()
{
    for (PlateCell& cell : cells_) {
        if (cell.exists()) {
            // Scale 0 collapses the cells, and the show-up spin then grows them to full size.
            cell.rotateWhenShowUpOrVortelWind(0.0f, 0.0f);
        }
    }
}

void RoundPlate::startRotatingShowUp()
{
    isVortelWindSpinning_ = false;
    isImpulseRotating_ = false;
    isShowUpSpinning_ = true;
    elapsed_ = 0.0f;
    omega_ = kShowUpAngularVelocity;
    omega0_ = kShowUpAngularVelocity;
    duration_ = isStrongSpin_ ? 8.0f : 4.0f;
    alpha_ = -omega0_ / duration_;
    // One of 100 evenly spaced start angles, from 0 to just under a full turn.
    angle_ = static_cast<float>(engine::Random::systemRandom() % 100u) / 100.0f * 6.2831854820251465f;
    theta0_ = angle_;
}

void RoundPlate::applyShowUpOrVortelWindScale(float s)
{
    centerHexagon_.rotateWhenShowUpOrVortelWind(angle_, s);
    centerKey_->scaleWhenShowUp(s);
    for (PlateCell& cell : cells_) {
        if (cell.exists()) {
            cell.rotateWhenShowUpOrVortelWind(angle_, s);
        }
    }
}

void RoundPlate::updateVortelWindSprite(float u)
{
    // Opacity climbs to 200 at u = 0.7 and is back at 0 by u = 0.98; u = 0.35 and u = 0.84 both
    // give 100. The max keeps it from going negative after that.
    const float opacity = u <= 0.7f ? 200.0f * (u / 0.7f) : 200.0f * std::max(0.0f, 1.0f - (u - 0.7f) / 0.28f);
    vortelWindSprite_->setOpacity(opacity);
    vortelWindSprite_->setRotation(elapsed_ * 720.0f);
}

void RoundPlate::tickRotatingShowUpOrVortelWind(float dt)
{
    if (!isShowUpSpinning_ && !isVortelWindSpinning_) {
        return;
    }
    // Read before the flags are cleared, because the last frame must still count as show-up.
    const bool wasShowUp = isShowUpSpinning_;
    elapsed_ += dt;
    const double k = isStrongSpin_ ? 0.5 : 0.8;
    // The speed drifts towards 0.1 / k, slightly above zero, so a negative spin crosses zero and
    // ends. Without the 0.1 it would only creep towards zero. A show-up from -10 with k = 0.8
    // takes about 5.5 seconds.
    omega_ += static_cast<float>(0.1 - k * omega_) * dt;
    // The share of the starting speed already lost: -7.5 out of -10 gives 0.25, and a scale of
    // 0.55 below.
    float u = 1.0f - omega_ / omega0_;
    const bool ended = u >= 1.0f;
    if (ended) {
        isShowUpSpinning_ = false;
        isVortelWindSpinning_ = false;
        vortelWindSprite_->setVisible(false);
        omega_ = 0.0f;
        u = 1.0f;
    }
    previousAngle_ = angle_;
    angle_ += omega_ * dt;
    const float g = std::sqrt(u) + 0.05f;
    // The spin may end in the frame that reaches g = 1; shooting is enabled all the same.
    if (g >= 1.0f && wasShowUp) {
        room_->readyToShootWhenGameStart();
    }
    if (isShowUpSpinning_) {
        applyShowUpOrVortelWindScale(std::min(g, 1.0f));
    } else {
        applyShowUpOrVortelWindScale(1.0f);
        updateVortelWindSprite(u);
    }
    if (ended) {
        // During the spin angle_ may run below 0; it is wrapped once here, as the hit spin expects
        // an angle within one turn.
        angle_ = wrapIntoTurn(angle_);
    }
}

// The cell must hold a ball. Everything the room needs is copied into info first, since the ball
// is not to be used after removeBall.
void RoundPlate::dropInDangerOrNearWallCell(PlateCell* cell)
{
    const Ball* ball = cell->getBall();
    DropBallInfo info;
    info.type = ball->getType();
    info.position = cell->getPositionInRoom();
    info.covers.oneLayerChocolate = ball->isCoveredByOneLayerChocolate();
    info.covers.twoLayerChocolate = ball->isCoveredByTwoLayerChocolate();
    info.covers.expandChocolate = ball->isCoveredByExpandChocolate();
    info.covers.shutter = ball->isCoveredByShutter();
    info.covers.shutterOpened = ball->isShutterOpened();
    room_->dropInDangerOrNearWallBall(info);
    removeBall(cell);
}

void RoundPlate::activateVortelWind()
{
    for (PlateCell& cell : cells_) {
        // In-danger cells are left to the second loop, so no cell is dropped twice. Nearness to
        // the wall depends on the radius alone, whatever the plate's angle.
        if (cell.exists() && cell.getBall() != nullptr && inDangerCells_.count(&cell) == 0 &&
            room_->isBallNearWall(cell.getRadius())) {
            dropInDangerOrNearWallCell(&cell);
        }
    }
    // The loop runs over a copy, so changes to inDangerCells_ during the drops cannot upset it.
    const CellSet inDanger = inDangerCells_;
    for (PlateCell* cell : inDanger) {
        dropInDangerOrNearWallCell(cell);
    }
    // Runs after both loops, because the balls thrown off may have been holding others.
    markToBeDroppedDanglingCells();
    dropDanglingBalls();
    tryToDropAlreadyDanglingBalls();
    startRotatingWhenVortelWind();
}

void RoundPlate::startRotatingWhenVortelWind()
{
    isVortelWindSpinning_ = true;
    isImpulseRotating_ = false;
    elapsed_ = 0.0f;
    omega_ = kVortelWindAngularVelocity;
    omega0_ = kVortelWindAngularVelocity;
    theta0_ = angle_;
    alpha_ = 5.0f;
    duration_ = 4.0f;
    vortelWindSprite_->setVisible(true);
    // The sprite starts transparent, and the ticks fade it in as the spin slows.
    vortelWindSprite_->setOpacity(0.0f);
}
