// VortelGameRoom: touches, the aim state and the shot path.
#include "src/playfield/VortelGameRoom.h"

#include "src/playfield/AimingArrow.h"
#include "src/playfield/AimingLaser.h"
#include "src/playfield/CandidateBallsManager.h"
#include "src/playfield/ShootBall.h"
#include "src/playfield/ShootingGuide.h"

#include "src/foundation/SoundManager.h"

#include <algorithm>
#include <cmath>

// Both forms of the starting point are kept: the scene form measures how far the finger has moved,
// the room form decides how updateAimingState() reads the touch. touchMoved_ is cleared first
// because that method reads it.
void VortelGameRoom::onTouchBegan(const engine::Vec2& point)
{
    touchMoved_ = false;
    touchStartInScene_ = point;
    touchStartInRoom_ = sceneToRoomPosition(point);
    updateAimingState(point);
}

void VortelGameRoom::onTouchMoved(const engine::Vec2& point)
{
    // The larger of the two axis distances counts, not the true distance. With a radius of 50
    // scene units the threshold is 20, so a move of (19, 19) is still a tap. Once set, the flag
    // stays set until the next touch begins.
    const float threshold = 0.4f * roomToSceneLength(kBallRadius);
    if (std::max(std::fabs(point.x - touchStartInScene_.x), std::fabs(point.y - touchStartInScene_.y)) > threshold) {
        touchMoved_ = true;
    }
    // A laser already aiming gets its points queued. The first valid point still goes through
    // updateAimingState(), which sets the lastAimPoint_ that the queue starts from.
    if (aimingActive_ && laserAiming_) {
        addNewAimingPoints(point);
    } else {
        updateAimingState(point);
    }
}

void VortelGameRoom::onTouchEnded(const engine::Vec2& point)
{
    (void)point;
    // The lift position is ignored: the shot follows the path the guide already holds, so only an
    // aim that is still active can fire.
    if (shootBall_ == nullptr && shootingEnabled_ && aimingActive_ &&
        candidateBallsManager_->getCandidateBallsCount() >= 1) {
        // The type is read before the waiting ball is destroyed, as the new shoot ball is made
        // from it.
        const BallType type = candidateBallsManager_->getFirstWaitingBallType();
        candidateBallsManager_->destroyFirstWaitingBall();
        createNewShootBall(type);
        shootingGuide_->getShootSegments(segmentsScratch_);
        if (!segmentsScratch_.empty()) {
            shootBall_->shoot(segmentsScratch_);
            ++shootCount_;
            SoundManager::sharedInstance()->playBallShootSound();
            if (guideHandShown_) {
                hideAnimatingGuideHand();
            }
        }
    }
    aimingActive_ = false;
    hideAimingGuide();
    // Points still queued are dropped and have no effect on the shot.
    queuedAimPoints_.clear();
}

void VortelGameRoom::onTouchCanceled()
{
    aimingActive_ = false;
    hideAimingGuide();
}

bool VortelGameRoom::isTooCloseToShooter(const engine::Vec2& roomPoint) const
{
    // Squared lengths are compared to spare a square root: 1.44 is 1.2 squared, so the limit is
    // 1.2 ball radii.
    return (roomPoint - getShooterPosition()).lengthSquared() <= 1.44f * kBallRadius * kBallRadius;
}

bool VortelGameRoom::isTooCloseToLeftOrRightWall(const engine::Vec2& roomPoint) const
{
    return roomPoint.x <= innerLeftWall_.start.x || roomPoint.x >= innerRightWall_.start.x;
}

bool VortelGameRoom::isTooCloseToScreenBottom(const engine::Vec2& scenePoint) const
{
    return scenePoint.y <= 2.0f * roomToSceneLength(kBallRadius);
}

void VortelGameRoom::updateAimingState(const engine::Vec2& scenePoint)
{
    // The aim state and the guide stay as they are here; nothing is hidden.
    if (shootBall_ != nullptr || !shootingEnabled_) {
        return;
    }
    const engine::Vec2 t = sceneToRoomPosition(scenePoint);
    const engine::Vec2 shooter = getShooterPosition();
    bool valid = false;
    engine::Vec2 aim = t;
    // Where the touch began picks the mode, not where the finger is now. From the shooter's height
    // upwards the finger points at the target; below it the finger pulls back and the aim is
    // mirrored.
    if (touchStartInRoom_.y >= shooter.y) {
        // The side walls limit a tap only; a finger that has moved may go past them.
        valid = t.y >= shooter.y && t.y < innerTopWall_.start.y && !isTooCloseToShooter(t) &&
                (touchMoved_ || !isTooCloseToLeftOrRightWall(t));
    } else {
        valid = t.y < shooter.y && !isTooCloseToShooter(t) && !isTooCloseToLeftOrRightWall(t) &&
                !isTooCloseToScreenBottom(touchStartInScene_);
        // Mirrored through the shooter: with the shooter at (100, 50) and the finger at (80, 20),
        // the aim is (120, 80).
        aim = shooter * 2.0f - t;
    }
    // An invalid point ends the aim, so lifting the finger there fires nothing.
    if (!valid) {
        hideAimingGuide();
        aimingActive_ = false;
        return;
    }
    // The path is traced before its segments are read back for the laser or arrow.
    updateShootingPath(aim);
    lastAimPoint_ = scenePoint;
    shootingGuide_->getShootSegments(segmentsScratch_);
    if (laserAiming_) {
        aimingLaser_->setGuidePathSegments(segmentsScratch_);
    } else {
        aimingArrow_->setTouchPosition(aim, segmentsScratch_);
    }
    aimingActive_ = true;
}

void VortelGameRoom::updateShootingPath(const engine::Vec2& aimPoint)
{
    shootingGuide_->reset();
    Segment ray(getShooterPosition(), aimPoint);
    ray.calculateDirection();
    ray.enlargeEndPosition(kPathRayLength);
    const Segment* skip = nullptr;
    for (int hits = 0; hits < kMaxWallHits;) {
        engine::Vec2 hit;
        Vector normal;
        const Segment* wall = getIntersectionPointWithInnerWall(ray, hit, normal, skip);
        if (wall == nullptr) {
            break;
        }
        shootingGuide_->addTracePosition(hit, normal);
        // The last allowed hit is recorded, but no further ray is sent from it.
        if (++hits == kMaxWallHits) {
            break;
        }
        ray.start = hit;
        // reflect() is given the direction pointing back the way the ray came.
        ray.direction.x = -ray.direction.x;
        ray.direction.y = -ray.direction.y;
        ray.reflect(normal);
        ray.enlargeEndPosition(kPathRayLength);
        // The new ray starts on this wall and would otherwise meet it again at once.
        skip = wall;
    }
}

const Segment* VortelGameRoom::getIntersectionPointWithInnerWall(const Segment& segment, engine::Vec2& hitPoint,
                                                                 Vector& normal, const Segment* skipWall) const
{
    // The first wall hit in this order wins; distances are not compared.
    for (const Segment* wall : {&innerLeftWall_, &innerRightWall_, &innerTopWall_, &innerBottomWall_}) {
        if (wall == skipWall) {
            continue;
        }
        float t = 0.0f;
        if (segment.intersectWith(*wall, hitPoint, t)) {
            normal = wall->normal;
            return wall;
        }
    }
    return nullptr;
}

void VortelGameRoom::addNewAimingPoints(const engine::Vec2& point)
{
    // Once the hold time has run out, new points simply join the queue. Before that, a newer point
    // replaces the whole queue with a fresh path from lastAimPoint_.
    if (!queuedAimPoints_.empty() && aimHoldTimer_ <= 0.0f) {
        queuedAimPoints_.push_back(point);
        return;
    }
    if (queuedAimPoints_.empty()) {
        aimHoldTimer_ = kLaserAimHold;
    } else {
        queuedAimPoints_.clear();
    }
    interpolatePoints(queuedAimPoints_, lastAimPoint_, point, kLaserAimInterpolatedPoints);
}

void VortelGameRoom::interpolatePoints(std::deque<engine::Vec2>& queue, const engine::Vec2& from,
                                       const engine::Vec2& to, int count)
{
    if (queue.empty()) {
        queue.push_back(from);
    }
    // The weight of `from` falls step by step: a count of 3 gives 0.75, 0.5 and 0.25, which are
    // points a quarter, half and three quarters of the way to `to`.
    for (int k = count; k >= 1; --k) {
        const float f = static_cast<float>(k) / static_cast<float>(count + 1);
        queue.push_back(from * f + to * (1.0f - f));
    }
    queue.push_back(to);
}

void VortelGameRoom::hideAimingGuide()
{
    if (laserAiming_) {
        aimingLaser_->hide();
    } else {
        aimingArrow_->hide();
    }
}

void VortelGameRoom::updateAimingArrow(const engine::Vec2& point)
{
    if (laserAiming_) {
        return;
    }
    if (shootingEnabled_) {
        // No path is traced here; the arrow gets the segments the guide already holds.
        shootingGuide_->getShootSegments(segmentsScratch_);
        aimingArrow_->setTouchPosition(point, segmentsScratch_);
    } else {
        aimingArrow_->hide();
    }
}
