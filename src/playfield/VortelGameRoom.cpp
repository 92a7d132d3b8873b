/*
 * Runs one level's play field: it maps room units to the scene, lays out walls and shooter, moves
 * the flying ball and passes its outcome to the plate, the waiting team and the effect managers.
 * Setup has a fixed order: the constructor builds walls and glows, putIntoScene sets the scale,
 * setRoomBottomCenter sets the anchor and creates the plate and most managers, then a level is
 * loaded and the game started. After that tick drives the managers, the flying ball first. Delayed
 * steps, such as the win report, go through the host's deferred-call queue.
 */
#include "src/playfield/VortelGameRoom.h"

#include "src/playfield/AimingArrow.h"
#include "src/playfield/AimingLaser.h"
#include "src/playfield/CandidateBallsManager.h"
#include "src/playfield/BurstBallsManager.h"
#include "src/playfield/ChocolateScrapsManager.h"
#include "src/playfield/CollisionSparksEmitter.h"
#include "src/playfield/DropBallsManager.h"
#include "src/playfield/ExpandChocolateScrapsManager.h"
#include "src/playfield/FlyOutKey.h"
#include "src/playfield/HexagonBrokenPartsManager.h"
#include "src/playfield/ProgressBar.h"
#include "src/playfield/ShootBallTracesManager.h"
#include "src/playfield/LevelLoader.h"
#include "src/playfield/LevelManager.h"
#include "src/playfield/PenaltyBallsManager.h"
#include "src/playfield/PlayFieldStatics.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/ShootBall.h"
#include "src/playfield/ShootingGuide.h"

#include "src/foundation/DeferredCallQueue.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Singletons.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Fills in the derived values of a wall whose end points are set. The contact-point code below
// reads the normal, so this must run again if an end point changes.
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
    : dropBallsManager_(std::make_unique<DropBallsManager>(this)),
      burstBallsManager_(std::make_unique<BurstBallsManager>(this)), levelManager_(std::make_unique<LevelManager>(this))
{
    // The play field's process-wide values start afresh with the other singletons.
    static const bool staticsReset = (engine::Singletons::addReset(&PlayFieldStatics::resetForTesting), true);
    (void)staticsReset;
    // The walls come first because the safe radius is measured from them. The glows read the
    // director's window size, so that must be known before a room is constructed.
    initWalls();
    maxSafeAreaCircleRadius_ = calculateMaxSafeAreaCircleRadius();
    createLaserGlows();
}

float VortelGameRoom::calculateMaxSafeAreaCircleRadius() const
{
    return std::min({innerTopWall_.start.y, std::fabs(innerBottomWall_.start.y), std::fabs(innerLeftWall_.start.x),
                     std::fabs(innerRightWall_.start.x), std::fabs(kShooterY + 2.0f * kBallRadius)});
}

VortelGameRoom::~VortelGameRoom()
{
    // Everything holding pooled balls or sprites goes before the plate and the managers it uses.
    shootBall_.reset();
    aimingArrow_.reset();
    aimingLaser_.reset();
    shootingGuide_.reset();
    penaltyBallsManager_.reset();
    candidateBallsManager_.reset();
    // These are raw pointers to sprites on which the room holds a reference, so they need an
    // explicit release. Null entries are skipped, which lets a room that never reached
    // setRoomBottomCenter be destroyed too.
    for (engine::Sprite*& sprite : laserGlows_) {
        releasePlayFieldSprite(sprite);
    }
    for (engine::Sprite*& sprite : shooterTargets_) {
        releasePlayFieldSprite(sprite);
    }
    releasePlayFieldSprite(guideHand_);
}

// Lays the walls end to end, clockwise from the bottom left corner. The inner walls are inset by
// one ball radius, so a ball touches a real wall exactly when its centre reaches the inner one.
// Other methods read just start.x or start.y of an inner wall, which works because the walls are
// parallel to the axes.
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

// Without a queue the callback is dropped, not run at once. The win report and the end of the wind
// then never happen.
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

// Tests a ball centre. The shooter counts as a ball of the same radius, so contact means centres
// closer than two radii, about 1176 units. Exact touching is not a hit, as the comparisons are
// strict.
bool VortelGameRoom::isBallHitWallOrShooter(const engine::Vec2& p) const
{
    const float twoR = 2.0f * kBallRadius;
    return p.x < innerLeftWall_.start.x || p.x > innerRightWall_.start.x || p.y > innerTopWall_.start.y ||
           p.y < innerBottomWall_.start.y || (p - getShooterPosition()).lengthSquared() < twoR * twoR;
}

float VortelGameRoom::getDangerFactorOfBall(const engine::Vec2& p, float d) const
{
    const float far = kDangerFallOffDistance;
    // Only the side wall on the ball's own side matters. The gap is capped at 5000, where the
    // factor reaches 0: at x = 6911.9 the gap is about 2500 and the factor 0.5.
    const float gx = p.x >= 0.0f ? std::clamp(innerRightWall_.start.x - p.x, 0.0f, far)
                                 : std::clamp(p.x - innerLeftWall_.start.x, 0.0f, far);
    // The vertical gap stays at its cap unless a circle of radius d reaches past that wall. A ball
    // whose orbit can never touch the top or bottom therefore gets no danger from it.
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
    // The shooter counts only for balls in the lower half whose orbit passes within its reach.
    // Danger rises from 0 at eight radii between centres to 1 at two radii, where they touch; at
    // five radii it is 1 - 3/6 = 0.5. The larger of wall and shooter danger wins.
    if (p.y < 0.0f && std::fabs(kShooterY + 2.0f * r) < d && distanceSquare <= shooterReach * shooterReach) {
        const float e = std::sqrt(distanceSquare);
        factor = std::max(factor, 1.0f - std::clamp(e - 2.0f * r, 0.0f, 6.0f * r) / (6.0f * r));
    }
    return factor;
}

// Appends arcs counterclockwise from angle 0: right, top, left, bottom, shooter. The rotation at
// the end depends on this order and on the right wall's split arc being the first entry, so keep
// the calls in sequence. The caller's list is cleared first and stays empty when the circle
// reaches nothing.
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

// Adds the arc on which a ball centre at distance d lies on or beyond this inner wall. Fewer than
// two intersections, as when the circle falls short of the wall, add nothing.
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
    // The two intersections can come in either order; each point must be swapped together with its
    // angle.
    if (a2 < a1) {
        std::swap(a1, a2);
        std::swap(p1, p2);
    }
    // The intersections are ball centres on the inner wall. With the normal pointing into the
    // room, stepping back one radius along it gives the spot where the ball touches the real wall.
    const engine::Vec2 inward(wall.normal.x * kBallRadius, wall.normal.y * kBallRadius);
    const engine::Vec2 atZero(d, 0.0f);
    CellDangerRange range;
    range.startNormal = wall.normal;
    range.endNormal = wall.normal;
    // A gap of half a turn or more means the arc runs through angle 0, so it is split there. For d
    // = 10000 the right wall gives about 0.345 and 5.938, which become 5.938 to 2pi and 0 to
    // 0.345. The seam uses the point (d, 0), which is no wall contact.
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

// Adds the arc on which a ball at distance d from the plate centre touches or overlaps the
// shooter. It is centred straight down, at 1.5 pi.
void VortelGameRoom::appendShooterIntersectAngleRangeWithCircle(float d, std::vector<CellDangerRange>& list) const
{
    const float s = std::fabs(kShooterY);
    const float reach = 2.0f * kBallRadius;
    // The two circles must meet, which holds for d above about 13463.8 and up to 15816.2. This
    // also keeps the acos argument below within its valid range.
    if (reach + d <= s || s < d - reach) {
        return;
    }
    // Law of cosines on the triangle of plate centre, shooter and ball, with sides d, s and reach.
    // For d = s = 14640 it gives about 0.080 rad, so the arc runs from about 4.632 to 4.793.
    const float beta = std::acos((d * d + s * s - reach * reach) / (2.0f * d * s));
    const float down = static_cast<float>(1.5 * Vector::kPi);
    const engine::Vec2 shooter = getShooterPosition();
    // Ball and shooter have equal radii, so they touch midway between their centres. The normal
    // points from the shooter towards the ball.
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

// The waiting team's manager exists only from putIntoScene on, so earlier colour changes are
// ignored.
void VortelGameRoom::onPlateShootBallTypesUpdated()
{
    if (candidateBallsManager_ != nullptr) {
        candidateBallsManager_->onPlateShootBallTypesUpdated();
    }
}

void VortelGameRoom::burstBall(BallType type, const engine::Vec2& roomPoint)
{
    (void)type;
    burstBallsManager_->burstBall(roomToScenePosition(roomPoint));
}

// Measures the red ball's frame and scales it to one ball diameter in the scene. In a scene 640
// wide a ball is 1176.2 * 0.032, or about 37.6, across. A missing frame or zero width gives 1,
// which avoids a division by zero.
float VortelGameRoom::getBallSpriteScale() const
{
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::sharedInstance().spriteFrameByName("RedBall.png");
    const float width = frame != nullptr ? frame->getOriginalSize().width : 0.0f;
    return width > 0.0f ? 2.0f * roomToSceneLength(kBallRadius) / width : 1.0f;
}

int VortelGameRoom::getActivatedStars() const
{
    return progressBar_ != nullptr ? progressBar_->getActivatedStars() : 0;
}

void VortelGameRoom::dropBottomLayerChocolateScraps(const engine::Vec2& point, float rotation)
{
    chocolateScrapsManager_->dropBottomLayerScraps(point, rotation);
}

void VortelGameRoom::dropSecondLayerChocolateScraps(const engine::Vec2& point, float rotation)
{
    chocolateScrapsManager_->dropSecondLayerScraps(point, rotation);
}

void VortelGameRoom::dropExpandChocolateScraps(const engine::Vec2& point, float rotation)
{
    expandChocolateScrapsManager_->drop(point, rotation);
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
    return createSprite(playFieldNode_, frameName, zOrder);
}

// The reference from new belongs to the caller, and the parent adds its own. Without a parent the
// sprite stays outside the scene until someone adds it, as setUINode does for the glows.
engine::Sprite* VortelGameRoom::createSprite(engine::Node* parent, const char* name, int zOrder, bool fromFile)
{
    auto* sprite = new engine::Sprite();
    if (fromFile) {
        sprite->initWithFile(name);
    } else {
        sprite->initWithSpriteFrameName(name);
    }
    if (parent != nullptr) {
        parent->addChild(sprite, zOrder);
    }
    return sprite;
}

float VortelGameRoom::getUIScale() const
{
    return ScreenAdapter::sharedInstance()->getUiScale();
}

float VortelGameRoom::getCornerDistance()
{
    return std::sqrt(kHalfWidth * kHalfWidth + kBottom * kBottom);
}

// The caller's reference keeps the sprite alive while it is taken from its parent, so release must
// come after the removal. Clearing the pointer makes a second call harmless.
void VortelGameRoom::releasePlayFieldSprite(engine::Sprite*& sprite)
{
    if (sprite != nullptr) {
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
        sprite = nullptr;
    }
}

// Sets the scale both mappings use: a width of 640 gives 0.032 scene units per room unit, and
// 31.25 for the inverse. The width must be above zero. The wall-height callback has to be set
// beforehand, since the banner split reports through it during this call.
void VortelGameRoom::putIntoScene(float sceneWidth)
{
    sceneWidth_ = sceneWidth;
    scale_ = sceneWidth * 0.5f / kHalfWidth;
    inverseScale_ = 1.0f / scale_;
    candidateBallsManager_ = std::make_unique<CandidateBallsManager>(this);
    calculateBannerParameters(engine::Director::sharedDirector()->getWinSize(),
                              static_cast<float>(engine::Device::getDPI()));
}

// Splits the space above and below the room, which is 4/3 as high as it is wide, and makes the
// lower part big enough for a banner where possible. The banner is 50 units high at 160 dpi,
// scaled by the real dpi, with a gap of a fifth of its height.
void VortelGameRoom::calculateBannerParameters(const engine::Size& window, float dpi)
{
    const float roomHeight = sceneWidth_ * 4.0f / 3.0f;
    const float margin = (window.height - roomHeight) / 2.0f;
    const float banner = dpi * 50.0f / 160.0f;
    const float gap = 0.2f * banner;
    bannerPoint_ = engine::Vec2(window.width / 2.0f, window.height - margin);
    hasBannerSpace_ = false;
    topWallHeight_ = bottomWallHeight_ = margin;
    // There is room when both margins together hold the banner and one gap, so the top margin
    // cannot go negative below. Otherwise the margins stay equal and no banner position is
    // published.
    if (2.0f * margin - gap >= banner) {
        hasBannerSpace_ = true;
        // An even split would leave the bottom too small, so the room moves up. For a 600 x 1000
        // window at 320 dpi the room is 800 high, margin 100, banner 100 and gap 20: the bottom
        // becomes 120, the top 80, and the banner point rises from 900 to 920, the room's top
        // edge.
        if (margin <= banner + gap) {
            bottomWallHeight_ = banner + gap;
            topWallHeight_ = window.height - roomHeight - (banner + gap);
            bannerPoint_.y += banner + gap - margin;
        }
        // Offset is the distance from the room's bottom down to the banner's top. With plenty of
        // space the banner is centred in the bottom margin: 200 high with a banner of 100 gives
        // 50. Otherwise it is one gap; in the 600 x 1000 case the proportion is (920 - 800 - 20) /
        // 1000 = 0.1.
        const float offset = bottomWallHeight_ - banner - gap > gap ? (bottomWallHeight_ - banner) / 2.0f : gap;
        bannerTopProportion_ = window.height > 0.0f ? (bannerPoint_.y - roomHeight - offset) / window.height : 0.0f;
        ScreenAdapter::sharedInstance()->setBannerAdsTopYPositionProportionInHeight(bannerTopProportion_);
    }
    setWallsHeight_(topWallHeight_, bottomWallHeight_);
}

// Needs putIntoScene first for the width and scale. The play-field node should also be set by now,
// because the target rings and guide hand join it only at creation. Since tick uses the objects
// made here without null checks, it must not run earlier.
void VortelGameRoom::setRoomBottomCenter(const engine::Vec2& sceneBottomCentre)
{
    sceneBottomLeft_ = engine::Vec2(sceneBottomCentre.x - sceneWidth_ / 2.0f, sceneBottomCentre.y);
    shootingGuide_ = std::make_unique<ShootingGuide>(this);
    aimingLaser_ = std::make_unique<AimingLaser>(this);
    aimingArrow_ = std::make_unique<AimingArrow>(this);
    plate_ = std::make_unique<RoundPlate>(this);
    flyOutKey_ = std::make_unique<FlyOutKey>(this);
    hexagonBrokenPartsManager_ = std::make_unique<HexagonBrokenPartsManager>(this);
    progressBar_ = std::make_unique<ProgressBar>(this);
    penaltyBallsManager_ = std::make_unique<PenaltyBallsManager>(this);
    collisionSparksEmitter_ = std::make_unique<CollisionSparksEmitter>(this);
    shootBallTracesManager_ = std::make_unique<ShootBallTracesManager>(this);
    chocolateScrapsManager_ = std::make_unique<ChocolateScrapsManager>(this);
    expandChocolateScrapsManager_ = std::make_unique<ExpandChocolateScrapsManager>(this);
    shootingGuide_->setTraceStartPosition(getShooterPosition());
    plate_->initialize();
    createShooterTargetIcon();
    createGuideHand();
}

// Needs the plate from setRoomBottomCenter. Strong spin is only ever switched on here; a level
// without it leaves the plate's setting alone.
void VortelGameRoom::loadDataFromLoader(const LevelLoader& loader)
{
    const LevelInfo& info = loader.getLevelInfo();
    levelManager_->generateLevelFromLoadedInfo(plate_.get(), info);
    if (info.strongSpin) {
        plate_->setStrongSpin(true);
    }
}

// Shifts the origin from the plate centre to the room's bottom left corner, scales, then adds the
// scene anchor. With scale 0.032 and an anchor of (0, 0) the plate centre lands at about (320,
// 512.2). sceneToRoomPosition undoes these steps in reverse.
engine::Vec2 VortelGameRoom::roomToScenePosition(const engine::Vec2& p) const
{
    return engine::Vec2((p.x + kHalfWidth) * scale_ + sceneBottomLeft_.x,
                        (p.y - kBottom) * scale_ + sceneBottomLeft_.y);
}

engine::Vec2 VortelGameRoom::sceneToRoomPosition(const engine::Vec2& p) const
{
    return engine::Vec2((p.x - sceneBottomLeft_.x) * inverseScale_ - kHalfWidth,
                        (p.y - sceneBottomLeft_.y) * inverseScale_ + kBottom);
}

// Counts that arrive before the game starts are ignored, as there is no starting count to compare
// with yet. From 40 balls, 10 left means 75 percent; more balls than at the start clamps to 0.
// Once the level is won the value is frozen, so the plate's final drop cannot overwrite it.
void VortelGameRoom::onPlateBallsCountUpdated(int count)
{
    if (!gameStarted_) {
        return;
    }
    float progress = 0.0f;
    if (initialBallsCount_ >= 1) {
        progress = std::max(0.0f, (1.0f - static_cast<float>(count) / static_cast<float>(initialBallsCount_)) * 100.0f);
    }
    if (!levelWon_) {
        progress_ = progress;
        progressBar_->updateProgress(progress_);
    }
}

void VortelGameRoom::beforeGameStart()
{
    plate_->beforeGameStart();
    burstBallsManager_->preBufferParticles();
}

// The plate must already hold the level's balls, because the count taken here is the base for
// progress for the rest of the game.
void VortelGameRoom::onGameStart()
{
    candidateBallsManager_->onGameStart();
    plate_->startRotatingShowUp();
    gameStarted_ = true;
    initialBallsCount_ = plate_->getBallsCount();
}

// The flag makes repeated calls harmless; a second pass would create another waiting team and
// report the plate again.
void VortelGameRoom::readyToShootWhenGameStart()
{
    if (readyToShoot_) {
        return;
    }
    readyToShoot_ = true;
    shootingEnabled_ = true;
    candidateBallsManager_->createNewTeamOfWaitingBalls();
    onPlateIsShownUp_();
}

void VortelGameRoom::tick(float dt)
{
    // The flying ball goes first, so the managers ticked below already see a hit or attachment
    // from this frame.
    tickShootBall(dt);
    if (aimingActive_ && laserAiming_) {
        tickLaserAimingPoints(dt);
    }
    shootBallTracesManager_->tick(dt);
    burstBallsManager_->tick(dt);
    dropBallsManager_->tick(dt);
    candidateBallsManager_->tick(dt);
    plate_->tick(dt);
    flyOutKey_->tick(dt);
    hexagonBrokenPartsManager_->tick(dt);
    penaltyBallsManager_->tick(dt);
    collisionSparksEmitter_->tick(dt);
    chocolateScrapsManager_->tick(dt);
    expandChocolateScrapsManager_->tick(dt);
    if (laserAiming_) {
        aimingLaser_->tick(dt);
    } else {
        aimingArrow_->tick(dt);
    }
    // The hint appears after three seconds with an empty plate. The shown flag stops the timer, so
    // the hand is started from here only once.
    if (noBallsOnPlate_ && !guideHandShown_) {
        guideHandTimer_ += dt;
        if (guideHandTimer_ >= kGuideHandDelay) {
            showAnimatingGuideHand();
        }
    }
}

// Moves the shot and handles its three endings: reaching the hexagon wins, leaving the path
// returns the ball to the waiting team, and attaching updates that team. A hexagon hit takes
// precedence over the others.
void VortelGameRoom::tickShootBall(float dt)
{
    if (shootBall_ == nullptr) {
        return;
    }
    shootBall_->tick(dt);
    if (shootBall_->hasHitHexagon()) {
        // Must be set before the plate drops its balls, so count updates during the drop leave
        // progress alone. An emptied plate then gets 110 explicitly, above the 100 that counting
        // can reach.
        levelWon_ = true;
        dropShootBallOnHitHexagon(shootBall_->getCurrentDirection());
        plate_->dropAllTheBalls();
        if (plate_->getBallsCount() == 0) {
            progress_ = 110.0f;
            progressBar_->updateProgress(progress_);
        }
        onGameWin();
    } else if (shootBall_->hasRanOffThePath()) {
        // Dropping the shot destroys it, so its type is read first.
        const BallType type = shootBall_->getType();
        dropShootBallOnHitWall();
        candidateBallsManager_->addHitWallBallToWaitingTeamFront(type);
    } else if (shootBall_->isAttached()) {
        // Read before the reset for the same reason. A shot that burst nothing also gives the
        // plate's chocolate a chance to expand.
        const int burst = shootBall_->getBurstCount();
        shootBall_.reset();
        candidateBallsManager_->updateCandidateBallsWhenShootBallAttachedToPlate(burst > 0);
        if (burst == 0) {
            plate_->tryToExpandChocolateWhenNoBallsAreBursted();
        }
    }
}

// While the hold time runs, queued points wait; afterwards one point is used per tick. The tick
// that uses up the hold does not take a point yet.
void VortelGameRoom::tickLaserAimingPoints(float dt)
{
    if (aimHoldTimer_ > 0.0f) {
        aimHoldTimer_ -= dt;
    } else if (!queuedAimPoints_.empty()) {
        const engine::Vec2 point = queuedAimPoints_.front();
        queuedAimPoints_.pop_front();
        updateAimingState(point);
    }
}

// Turns the shot into a falling ball at a fifth of shot speed, 32000 / 5 = 6400, along its last
// bounce direction. The shot is destroyed only after its type and position have been passed on.
void VortelGameRoom::dropShootBallOnHitWall()
{
    Vector velocity = shootBall_->getDirectionOfLastBound();
    velocity.x *= kShootSpeed / 5.0f;
    velocity.y *= kShootSpeed / 5.0f;
    dropBallsManager_->dropShootBall(shootBall_->getType(), shootBall_->getPositionInRoom(), velocity, 1.0f);
    shootBall_.reset();
}

void VortelGameRoom::dropShootBallOnHitHexagon(const Vector& direction)
{
    // Copied so that the direction can be scaled; the caller's vector stays as it is. The factor
    // is half of shot speed, 16000.
    Vector velocity = direction;
    velocity.x *= kShootSpeed / 2.0f;
    velocity.y *= kShootSpeed / 2.0f;
    dropBallsManager_->dropShootBall(shootBall_->getType(), shootBall_->getPositionInRoom(), velocity, 1.0f);
    shootBall_.reset();
}

// The winning shot has already been dropped by tickShootBall, so disableShooting finds no flying
// ball and does not update the waiting team before it is dropped.
void VortelGameRoom::onGameWin()
{
    plate_->breakToParts();
    hexagonBrokenPartsManager_->activate();
    disableShooting();
    candidateBallsManager_->dropAllCandidateBalls();
    flyOutKey_->activate();
    hideAnimatingGuideHand();
    onShootBallHitHexagon_();
    // The mode is checked when the delayed call runs, 1.5 seconds later, not at the moment of the
    // win. The callback holds a plain pointer to the room, which must still exist then.
    runInFuture(
        [this] {
            if (gameMode_ == GameModeEndless) {
                onEndlessModeRoundWin_();
            } else {
                onClassicGameWin_();
            }
        },
        kWinReportDelay);
}

// Gives the waiting team the same update as a shot that burst nothing, so play can go on, but does
// not let chocolate expand.
void VortelGameRoom::removeFlyingBall()
{
    if (shootBall_ != nullptr) {
        shootBall_.reset();
        candidateBallsManager_->updateCandidateBallsWhenShootBallAttachedToPlate(false);
    }
}

void VortelGameRoom::disableShooting()
{
    shootingEnabled_ = false;
    hideAimingGuide();
    removeFlyingBall();
}

// Unlike disableShooting, this leaves a ball in flight alone, so it can finish its path.
void VortelGameRoom::disableShootingWhenHitSkull()
{
    shootingEnabled_ = false;
    hideAimingGuide();
}

void VortelGameRoom::hideAllCandidateBallsWhenGameFail()
{
    candidateBallsManager_->hideAllWaitingBalls();
}

// Clears the shot and reports the start before the plate begins dropping balls. Shooting and the
// waiting balls come back through the deferred queue after three seconds, so without a queue they
// stay off.
void VortelGameRoom::activateVortelWind()
{
    shootingEnabled_ = false;
    hideAimingGuide();
    removeFlyingBall();
    collisionSparksEmitter_->deactivate();
    onVortelWindStarts_();
    plate_->activateVortelWind();
    candidateBallsManager_->hideAllWaitingBalls();
    SoundManager::sharedInstance()->playVortelWindSound();
    runInFuture(
        [this] {
            shootingEnabled_ = true;
            candidateBallsManager_->showAllWaitingBalls();
            enableVortelWindButton_();
        },
        kVortelWindDuration);
}

void VortelGameRoom::activateLaserAiming()
{
    laserAiming_ = true;
    // This also fades the shooter's rings, so setRoomBottomCenter must have created them.
    fadeInLaserGlows();
    SoundManager::sharedInstance()->playLaserActivationSound();
}

// Replaces any current shot. If the requested type has gone from the plate, the first waiting
// ball's type is used; on an empty plate there is nothing to match and the request stands.
void VortelGameRoom::createNewShootBall(BallType type)
{
    shootBall_.reset();
    if (plate_->getBallsCount() > 0 && !hasTheTypeOfBallOnPlate(type)) {
        type = candidateBallsManager_->getFirstWaitingBallType();
    }
    shootBall_ = std::make_unique<ShootBall>(type, this);
    shootBall_->setPositionInRoom(getShooterPosition());
    shootBall_->show();
}

void VortelGameRoom::onPlateIsRotated()
{
    if (!aimingActive_ || !laserAiming_) {
        return;
    }
    if (shootingEnabled_) {
        updateAimingLaser();
    } else {
        aimingLaser_->hide();
    }
}

// Recomputes the path into a member vector, which saves a new allocation each time the plate
// turns.
void VortelGameRoom::updateAimingLaser()
{
    shootingGuide_->getShootSegments(segmentsScratch_);
    aimingLaser_->setGuidePathSegments(segmentsScratch_);
}

void VortelGameRoom::addPenaltyBalls(int n)
{
    penaltyBallsManager_->addPenaltyBalls(n);
}

void VortelGameRoom::onPlateBallCollidedWithWallOrShooter(const engine::Vec2& point, const Vector& direction)
{
    (void)point;
    (void)direction;
}

// Builds a tiny level: red and green with open shutters, blue with a closed one, plus one
// candidate shot of each colour. Plate and level manager must exist.
void VortelGameRoom::loadLevelDataForDebug()
{
    BallCoverInfo open;
    open.shutter = true;
    open.shutterOpened = true;
    BallCoverInfo closed = open;
    closed.shutterOpened = false;
    plate_->addBall(0, 2, BallType::Red, &open);
    plate_->addBall(0, 3, BallType::Green, &open);
    plate_->addBall(0, 4, BallType::Blue, &closed);
    for (BallType type : {BallType::Green, BallType::Red, BallType::Blue}) {
        levelManager_->addCandidateShootBall(type);
    }
}

void VortelGameRoom::loadEndlessLevelData(int index)
{
    (void)index;
}

// Makes one hidden glow per window edge, in the order top, left, right, bottom. They have no
// parent yet because the UI node arrives later through setUINode.
void VortelGameRoom::createLaserGlows()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float rotations[4] = {0.0f, -90.0f, 90.0f, 180.0f};
    const engine::Vec2 positions[4] = {
        engine::Vec2(window.width / 2.0f, window.height), engine::Vec2(0.0f, window.height / 2.0f),
        engine::Vec2(window.width, window.height / 2.0f), engine::Vec2(window.width / 2.0f, 0.0f)};
    // The side glows are turned by a quarter, so their width is stretched to the window height
    // instead of its width.
    const float edges[4] = {window.width, window.height, window.height, window.width};
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* glow = createSprite(nullptr, "ScreenLaserGlow.png", 2);
        glow->setColor(engine::Color3B(0, 255, 255));
        glow->setAnchorPoint(engine::Vec2(0.5f, 0.8f));
        const float width = glow->getContentSize().width;
        glow->setScaleX(width > 0.0f ? edges[i] / width : 1.0f);
        glow->setScaleY(getUIScale() * 0.5f);
        glow->setRotation(rotations[i]);
        glow->setPosition(positions[i]);
        glow->setVisible(false);
        glow->setOpacity(0.0f);
        laserGlows_[i] = glow;
    }
}

// Glows that already have a parent are left there, so setting another node later does not move
// them.
void VortelGameRoom::setUINode(engine::Node* node)
{
    uiNode_ = node;
    for (engine::Sprite* glow : laserGlows_) {
        if (glow->getParent() == nullptr && node != nullptr) {
            node->addChild(glow, 2);
        }
    }
}

void VortelGameRoom::fadeInLaserGlows()
{
    for (engine::Sprite* glow : laserGlows_) {
        glow->stopAllActions();
        glow->setVisible(true);
        // The time shrinks with the opacity still to gain: half a second from 0, a quarter from
        // half opacity. Old actions are stopped first so that a running fade does not compete with
        // this one.
        glow->runAction(engine::FadeTo::create((1.0f - glow->getOpacity() / 255.0f) * 0.5f, 255.0f));
    }
    // Crossfades the rings: the tinted one rises to 100 while the plain one goes to 0.
    shooterTargets_[0]->setVisible(true);
    shooterTargets_[0]->runAction(engine::FadeTo::create(0.5f, 100.0f));
    shooterTargets_[1]->runAction(engine::FadeTo::create(0.5f, 0.0f));
}

void VortelGameRoom::fadeOutLaserGlows()
{
    for (engine::Sprite* glow : laserGlows_) {
        glow->runAction(engine::FadeTo::create(glow->getOpacity() / 255.0f * 0.5f, 0.0f));
    }
}

// Makes two identical rings on the shooter, scaled to six ball radii across. The first is tinted
// and hidden for laser aiming, the second faintly visible from the start.
void VortelGameRoom::createShooterTargetIcon()
{
    const engine::Vec2 shooter = roomToScenePosition(getShooterPosition());
    for (engine::Sprite*& target : shooterTargets_) {
        target = createPlayFieldSprite("ShooterTarget.png", -1);
        const float width = target->getContentSize().width;
        target->setScale(width > 0.0f ? roomToSceneLength(2.0f * kShooterTargetRadius) / width : 1.0f);
        target->setPosition(shooter);
    }
    shooterTargets_[0]->setColor(engine::Color3B(0, 202, 245));
    shooterTargets_[0]->setVisible(false);
    shooterTargets_[0]->setOpacity(0.0f);
    shooterTargets_[1]->setOpacity(60.0f);
}

// The hand will move between a point one radius right of and three below the plate centre and one
// two radii straight below it. Its top left corner is the anchor, so that corner follows the path.
void VortelGameRoom::createGuideHand()
{
    const float rho = roomToSceneLength(kBallRadius);
    const engine::Vec2 centre = roomToScenePosition(engine::Vec2());
    guideHandStart_ = engine::Vec2(centre.x + rho, centre.y - 3.0f * rho);
    guideHandEnd_ = engine::Vec2(centre.x, centre.y - 2.0f * rho);
    guideHand_ = createPlayFieldSprite("GuideHand.png", 255);
    const float width = guideHand_->getContentSize().width;
    guideHand_->setScale(width > 0.0f ? 3.0f * rho / width : 1.0f);
    guideHand_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    guideHand_->setOpacity(0.0f);
    guideHand_->setPosition(guideHandStart_);
}

void VortelGameRoom::showAnimatingGuideHand()
{
    // Set even when the level is won, so that tick stops asking for the hand.
    guideHandShown_ = true;
    if (levelWon_) {
        return;
    }
    guideHand_->setVisible(true);
    guideHand_->setOpacity(0.0f);
    guideHand_->runAction(engine::FadeIn::create(0.5f));
    // Each direction takes half a second, so a full swing lasts one second and repeats until
    // hideAnimatingGuideHand stops it.
    guideHand_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::EaseInOut::create(engine::MoveTo::create(0.5f, guideHandEnd_), 2.0f),
                                  engine::EaseInOut::create(engine::MoveTo::create(0.5f, guideHandStart_), 2.0f)})));
}

void VortelGameRoom::hideAnimatingGuideHand()
{
    if (guideHandHidden_) {
        return;
    }
    guideHandHidden_ = true;
    // Stopping the actions ends the endless swing and any fade-in still running, which would
    // otherwise work against the fade-out.
    guideHand_->stopAllActions();
    guideHand_->runAction(engine::FadeTo::create(0.5f, 0.0f));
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

// Picks from the colour types only, while hasTheTypeOfBallOnPlate looks at every type on the
// plate. The empty check also protects the modulo below from a zero size.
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
