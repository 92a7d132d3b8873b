#include "src/playfield/VortelGameRoom.h"

#include "src/playfield/DropBallsManager.h"
#include "src/playfield/LevelLoader.h"
#include "src/playfield/LevelManager.h"
#include "src/playfield/RoundPlate.h"

#include "src/foundation/DeferredCallQueue.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kTwoPi = 6.283185307179586;

void calculateInnerWall(Segment& wall)
{
    wall.calculateDirection();
    wall.calculateNormalLine();
    wall.calculateNormalLineAngle();
    wall.calculateLength();
    wall.calculateLengthSquare();
    wall.calculateDeltaXAndDeltaY();
}

} // namespace

VortelGameRoom::VortelGameRoom()
    : dropBallsManager_(std::make_unique<DropBallsManager>(this)), levelManager_(std::make_unique<LevelManager>(this))
{
    initWalls();
}

VortelGameRoom::~VortelGameRoom() = default;

void VortelGameRoom::initWalls()
{
    const float w = kHalfWidth;
    const float r = kBallRadius;
    leftWall_ = Segment(engine::Vec2(-w, kBottom), engine::Vec2(-w, kTop));
    topWall_ = Segment(engine::Vec2(-w, kTop), engine::Vec2(w, kTop));
    rightWall_ = Segment(engine::Vec2(w, kTop), engine::Vec2(w, kBottom));
    bottomWall_ = Segment(engine::Vec2(w, kBottom), engine::Vec2(-w, kBottom));
    innerLeftWall_ = Segment(engine::Vec2(-w + r, kBottom + r), engine::Vec2(-w + r, kTop - r));
    innerTopWall_ = Segment(engine::Vec2(-w + r, kTop - r), engine::Vec2(w - r, kTop - r));
    innerRightWall_ = Segment(engine::Vec2(w - r, kTop - r), engine::Vec2(w - r, kBottom + r));
    innerBottomWall_ = Segment(engine::Vec2(w - r, kBottom + r), engine::Vec2(-w + r, kBottom + r));
    for (Segment* wall : {&innerLeftWall_, &innerTopWall_, &innerRightWall_, &innerBottomWall_}) {
        calculateInnerWall(*wall);
    }
}

void VortelGameRoom::runInFuture(std::function<void()> callback, float delay)
{
    if (deferredCallQueue_ != nullptr) {
        deferredCallQueue_->runInFuture(std::move(callback), delay);
    }
}

void VortelGameRoom::setCallbackWhenBallHitWallOrShooter(HitWallOrShooterCallback callback)
{
    onBallHitWallOrShooter_ = std::move(callback);
}

void VortelGameRoom::setCallbackWhenBallHitSkullBall(HitSkullBallCallback callback)
{
    onBallHitSkullBall_ = std::move(callback);
}

void VortelGameRoom::setCallbackWhenCheerUp(CheerUpCallback callback)
{
    onCheerUp_ = std::move(callback);
}

bool VortelGameRoom::isBallHitWallOrShooter(const engine::Vec2& p) const
{
    const float twoR = 2.0f * kBallRadius;
    return p.x < innerLeftWall_.start.x || p.x > innerRightWall_.start.x || p.y > innerTopWall_.start.y ||
           p.y < innerBottomWall_.start.y || (p - getShooterPosition()).lengthSquared() < twoR * twoR;
}

float VortelGameRoom::getDangerFactorOfBall(const engine::Vec2& p, float d) const
{
    const float far = kDangerFallOffDistance;
    const float gx = p.x >= 0.0f ? std::clamp(innerRightWall_.start.x - p.x, 0.0f, far)
                                 : std::clamp(p.x - innerLeftWall_.start.x, 0.0f, far);
    float gy = far;
    if (p.y >= 0.0f) {
        if (innerTopWall_.start.y < d) {
            gy = std::clamp(innerTopWall_.start.y - p.y, 0.0f, far);
        }
    } else if (std::fabs(innerBottomWall_.start.y) < d) {
        gy = std::clamp(p.y - innerBottomWall_.start.y, 0.0f, far);
    }
    float factor = 1.0f - std::min(gx, gy) / far;
    const float r = kBallRadius;
    const float shooterReach = 8.0f * r;
    const float distanceSquare = (p - getShooterPosition()).lengthSquared();
    if (p.y < 0.0f && std::fabs(kShooterY + 2.0f * r) < d && distanceSquare <= shooterReach * shooterReach) {
        const float e = std::sqrt(distanceSquare);
        factor = std::max(factor, 1.0f - std::clamp(e - 2.0f * r, 0.0f, 6.0f * r) / (6.0f * r));
    }
    return factor;
}

void VortelGameRoom::getCellDangerAngleRanges(float d, std::vector<CellDangerRange>& list) const
{
    list.clear();
    appendWallIntersectAngleRangeWithCircle(innerRightWall_, d, list);
    appendWallIntersectAngleRangeWithCircle(innerTopWall_, d, list);
    appendWallIntersectAngleRangeWithCircle(innerLeftWall_, d, list);
    appendWallIntersectAngleRangeWithCircle(innerBottomWall_, d, list);
    appendShooterIntersectAngleRangeWithCircle(d, list);
    // The right wall's arc straddles angle 0: its [c, 2pi] part goes last so the list ascends.
    if (list.size() >= 2) {
        std::rotate(list.begin(), list.begin() + 1, list.end());
    }
}

void VortelGameRoom::appendWallIntersectAngleRangeWithCircle(const Segment& wall, float d,
                                                              std::vector<CellDangerRange>& list) const
{
    float a1 = 0.0f;
    float a2 = 0.0f;
    engine::Vec2 p1;
    engine::Vec2 p2;
    if (wall.getIntersectPointsAndAnglesWithCircle(engine::Vec2(), d, a1, a2, p1, p2) < 2) {
        return;
    }
    if (a2 < a1) {
        std::swap(a1, a2);
        std::swap(p1, p2);
    }
    const engine::Vec2 inward(wall.normal.x * kBallRadius, wall.normal.y * kBallRadius);
    const engine::Vec2 atZero(d, 0.0f);
    CellDangerRange range;
    range.startNormal = wall.normal;
    range.endNormal = wall.normal;
    if (a2 - a1 >= static_cast<float>(Vector::kPi)) {
        range.startAngle = a2;
        range.startPoint = p2 - inward;
        range.endAngle = static_cast<float>(kTwoPi);
        range.endPoint = atZero;
        list.push_back(range);
        range.startAngle = 0.0f;
        range.startPoint = atZero;
        range.endAngle = a1;
        range.endPoint = p1 - inward;
        list.push_back(range);
    } else {
        range.startAngle = a1;
        range.startPoint = p1 - inward;
        range.endAngle = a2;
        range.endPoint = p2 - inward;
        list.push_back(range);
    }
}

void VortelGameRoom::appendShooterIntersectAngleRangeWithCircle(float d, std::vector<CellDangerRange>& list) const
{
    const float s = std::fabs(kShooterY);
    const float reach = 2.0f * kBallRadius;
    if (reach + d <= s || s < d - reach) {
        return;
    }
    const float beta = std::acos((d * d + s * s - reach * reach) / (2.0f * d * s));
    const float down = static_cast<float>(1.5 * Vector::kPi);
    const engine::Vec2 shooter = getShooterPosition();
    const auto contact = [&](float angle, engine::Vec2& point, Vector& normal) {
        const engine::Vec2 ball(d * std::cos(angle), d * std::sin(angle));
        point = (shooter + ball) * 0.5f;
        normal = Vector(point.x - shooter.x, point.y - shooter.y);
        normal.normalize();
    };
    CellDangerRange range;
    range.startAngle = down - beta;
    range.endAngle = down + beta;
    contact(range.startAngle, range.startPoint, range.startNormal);
    contact(range.endAngle, range.endPoint, range.endNormal);
    list.push_back(range);
}

void VortelGameRoom::readyToShootWhenGameStart()
{
    if (readyToShoot_) {
        return;
    }
    readyToShoot_ = true;
}

void VortelGameRoom::onPlateIsRotated()
{
    // The laser joins the room with aiming; until then there is no path to refresh.
}

void VortelGameRoom::onPlateShootBallTypesUpdated()
{
    // The candidate manager joins the room with the waiting team.
}

void VortelGameRoom::burstBall(BallType type, const engine::Vec2& roomPoint)
{
    (void)type;
    (void)roomPoint;
}

void VortelGameRoom::dropCandidateBall(const DropBallInfo& info)
{
    dropBallsManager_->dropCandidateBall(info);
}

void VortelGameRoom::dropColorRingBall(const DropBallInfo& info)
{
    dropBallsManager_->dropColorRingBall(info);
}

void VortelGameRoom::dropDanglingBall(const DropBallInfo& info)
{
    dropBallsManager_->dropDanglingBall(info);
}

void VortelGameRoom::dropInDangerOrNearWallBall(const DropBallInfo& info)
{
    dropBallsManager_->dropNearOrInDangeBall(info);
}

engine::Sprite* VortelGameRoom::createPlayFieldSprite(const char* frameName, int zOrder) const
{
    auto* sprite = new engine::Sprite();
    sprite->initWithSpriteFrameName(frameName);
    if (playFieldNode_ != nullptr) {
        playFieldNode_->addChild(sprite, zOrder);
    }
    return sprite;
}

void VortelGameRoom::releasePlayFieldSprite(engine::Sprite*& sprite)
{
    if (sprite != nullptr) {
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
        sprite = nullptr;
    }
}

void VortelGameRoom::putIntoScene(float sceneWidth)
{
    sceneWidth_ = sceneWidth;
    scale_ = sceneWidth * 0.5f / kHalfWidth;
    inverseScale_ = 1.0f / scale_;
}

void VortelGameRoom::setRoomBottomCenter(const engine::Vec2& sceneBottomCentre)
{
    sceneBottomLeft_ = engine::Vec2(sceneBottomCentre.x - sceneWidth_ / 2.0f, sceneBottomCentre.y);
    plate_ = std::make_unique<RoundPlate>(this);
    plate_->initialize();
}

void VortelGameRoom::loadDataFromLoader(const LevelLoader& loader)
{
    levelManager_->generateLevelFromLoadedInfo(plate_.get(), loader.getLevelInfo());
    if (loader.getLevelInfo().strongSpin) {
        plate_->setStrongSpin(true);
    }
}

engine::Vec2 VortelGameRoom::roomToScenePosition(const engine::Vec2& p) const
{
    return engine::Vec2((p.x + kHalfWidth) * scale_ + sceneBottomLeft_.x, (p.y - kBottom) * scale_ + sceneBottomLeft_.y);
}

engine::Vec2 VortelGameRoom::sceneToRoomPosition(const engine::Vec2& p) const
{
    return engine::Vec2((p.x - sceneBottomLeft_.x) * inverseScale_ - kHalfWidth,
                        (p.y - sceneBottomLeft_.y) * inverseScale_ + kBottom);
}

void VortelGameRoom::onPlateBallsCountUpdated(int count)
{
    // The progress bar follows the count once the game has started; it comes with the play step.
    (void)count;
}

void VortelGameRoom::onNoBallsOnPlate()
{
    noBallsOnPlate_ = true;
    guideHandTimer_ = 0.0f;
}

bool VortelGameRoom::hasTheTypeOfBallOnPlate(BallType type) const
{
    return plate_ != nullptr && plate_->getAllBallTypes().count(type) > 0;
}

BallType VortelGameRoom::getRandomBallTypeOnPlate() const
{
    if (plate_ == nullptr || plate_->getColorBallTypes().empty()) {
        return BallType::None;
    }
    const auto& types = plate_->getColorBallTypes();
    auto it = types.begin();
    std::advance(it, engine::Random::systemRandom() % types.size());
    return *it;
}
