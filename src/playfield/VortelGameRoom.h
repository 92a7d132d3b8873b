#pragma once

#include "src/foundation/GameMode.h"
#include "src/playfield/BallType.h"
#include "src/playfield/CellDangerRange.h"
#include "src/playfield/CheerUpInfo.h"
#include "src/playfield/Segment.h"

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine
class AimingArrow;
class AimingLaser;
class BallsPool;
class BurstBallsManager;
class CandidateBallsManager;
class ChocolateScrapsManager;
class CollisionSparksEmitter;
class ExpandChocolateScrapsManager;
class FlyOutKey;
class HexagonBrokenPartsManager;
class ProgressBar;
class ShootBallTracesManager;
class DeferredCallQueue;
class PenaltyBallsManager;
class ShootBall;
class ShootingGuide;
class DropBallsManager;
struct DropBallInfo;
class LevelLoader;
class LevelManager;
class RoundPlate;

// The play field of one level, in room units: plate centre at the origin, half width 10000.
// It holds the scene mapping, the walls and shooter, the plate, level building and falling balls.
class VortelGameRoom {
public:
    static constexpr float kHalfWidth = 10000.0f;
    static constexpr float kBallRadius = (kHalfWidth - 2.0f) / 17.0f;
    static constexpr double kRoomHeight = (2.0 * kHalfWidth / 3.0) * 4.0;
    static constexpr float kTop = kHalfWidth * 533.0f / 500.0f;
    static constexpr float kBottom = static_cast<float>(kTop - kRoomHeight);
    // Smallest distance from the centre to an inner wall or past the shooter.
    static constexpr float kMaxSafeRadius = kHalfWidth - kBallRadius;
    static constexpr float kShooterY = -14640.0f;
    // The shooter's ring is three ball diameters across.
    static constexpr float kShooterTargetRadius = 3.0f * kBallRadius;
    static constexpr float kGravity = -40000.0f;
    static constexpr float kDangerFallOffDistance = 5000.0f;
    static constexpr float kShootSpeed = 32000.0f;
    static constexpr int kMaxWallHits = 6;
    static constexpr float kPathRayLength = kHalfWidth * 10.0f;
    static constexpr float kLaserAimHold = 0.12f;
    static constexpr int kLaserAimInterpolatedPoints = 5;
    static constexpr float kGuideHandDelay = 3.0f;
    static constexpr float kWinReportDelay = 1.5f;
    static constexpr float kVortelWindDuration = 3.0f;

    using Callback = std::function<void()>;
    using WallsHeightCallback = std::function<void(float top, float bottom)>;

    using HitWallOrShooterCallback = std::function<void(const engine::Vec2& point, const Vector& normal)>;
    using HitSkullBallCallback = std::function<void(const engine::Vec2& point)>;
    using CheerUpCallback = std::function<void(const CheerUpInfo& info)>;

    VortelGameRoom();
    ~VortelGameRoom();
    VortelGameRoom(const VortelGameRoom&) = delete;
    VortelGameRoom& operator=(const VortelGameRoom&) = delete;

    // The pool belongs to the director; it must outlive the plate.
    void setBallsPool(BallsPool* pool) { ballsPool_ = pool; }
    BallsPool* getBallsPool() const { return ballsPool_; }
    // The play scene's sprite batch that ball sprites join; none in headless rule tests.
    void setPlayFieldNode(engine::Node* node) { playFieldNode_ = node; }
    engine::Node* getPlayFieldNode() const { return playFieldNode_; }
    // A sprite of the play atlas that the caller holds one reference to, in the play-field node
    // at zOrder when there is one. A missing frame gives an empty sprite, never null.
    engine::Sprite* createPlayFieldSprite(const char* frameName, int zOrder) const;
    // Takes the sprite out of the scene, drops the caller's reference and clears the pointer.
    static void releasePlayFieldSprite(engine::Sprite*& sprite);
    LevelManager* getLevelManager() const { return levelManager_.get(); }
    DropBallsManager* getDropBallsManager() const { return dropBallsManager_.get(); }

    // The host's deferred-call queue (the play director's); it must outlive the room.
    void setDeferredCallQueue(DeferredCallQueue* queue) { deferredCallQueue_ = queue; }
    void runInFuture(std::function<void()> callback, float delay);

    // Reports to the play flow; each does nothing until its creator sets it.
    void setCallbackWhenBallHitWallOrShooter(HitWallOrShooterCallback callback);
    void setCallbackWhenBallHitSkullBall(HitSkullBallCallback callback);
    void setCallbackWhenCheerUp(CheerUpCallback callback);
    void onBallHitWallOrShooter(const engine::Vec2& point, const Vector& normal)
    {
        onBallHitWallOrShooter_(point, normal);
    }
    void onBallHitSkullBall(const engine::Vec2& point) { onBallHitSkullBall_(point); }
    void addNewCheerUpInfo(const CheerUpInfo& info) { onCheerUp_(info); }
    void setCallbackWhenShootBallHitHexagon(Callback callback) { onShootBallHitHexagon_ = std::move(callback); }
    void setCallbackWhenClassicGameWin(Callback callback) { onClassicGameWin_ = std::move(callback); }
    void setCallbackWhenEndlessModeRoundWin(Callback callback) { onEndlessModeRoundWin_ = std::move(callback); }
    void setCallbackWhenPlateIsShownUp(Callback callback) { onPlateIsShownUp_ = std::move(callback); }
    // Before the VortelWind's drops, from every activation.
    void setCallbackWhenVortelWindStarts(Callback callback) { onVortelWindStarts_ = std::move(callback); }
    void setCallbackWhenVortelWindEnds(Callback callback) { enableVortelWindButton_ = std::move(callback); }
    // The play scene's setTopAndBottomWallsHeight, called by the banner split in putIntoScene.
    void setCallbackWhenWallsHeightChosen(WallsHeightCallback callback) { setWallsHeight_ = std::move(callback); }
    // 2 (endless) reports a won round instead of a classic win.
    void setGameMode(GameMode mode) { gameMode_ = mode; }
    RoundPlate* getPlate() const { return plate_.get(); }
    CandidateBallsManager* getCandidateBallsManager() const { return candidateBallsManager_.get(); }
    PenaltyBallsManager* getPenaltyBallsManager() const { return penaltyBallsManager_.get(); }
    ShootingGuide* getShootingGuide() const { return shootingGuide_.get(); }
    AimingArrow* getAimingArrow() const { return aimingArrow_.get(); }
    AimingLaser* getAimingLaser() const { return aimingLaser_.get(); }
    ShootBall* getShootBall() const { return shootBall_.get(); }

    // The play scene's nodes the aim display, the guide and the laser glows join; none in tests.
    void setGameNode(engine::Node* node) { gameNode_ = node; }
    engine::Node* getGameNode() const { return gameNode_; }
    void setGuideNode(engine::Node* node) { guideNode_ = node; }
    engine::Node* getGuideNode() const { return guideNode_; }
    void setUINode(engine::Node* node);
    engine::Node* getUINode() const { return uiNode_; }
    // The play scene's particle and chocolate-scrap batches the effects join; none in tests.
    void setParticlesNode(engine::Node* node) { particlesNode_ = node; }
    engine::Node* getParticlesNode() const { return particlesNode_; }
    void setScrapsNode(engine::Node* node) { scrapsNode_ = node; }
    engine::Node* getScrapsNode() const { return scrapsNode_; }
    GameMode getGameMode() const { return gameMode_; }
    float getUIScale() const;
    // The scale that makes a ball frame one ball wide in the scene.
    float getBallSpriteScale() const;

    BurstBallsManager* getBurstBallsManager() const { return burstBallsManager_.get(); }
    ChocolateScrapsManager* getChocolateScrapsManager() const { return chocolateScrapsManager_.get(); }
    ExpandChocolateScrapsManager* getExpandChocolateScrapsManager() const
    {
        return expandChocolateScrapsManager_.get();
    }
    CollisionSparksEmitter* getCollisionSparksEmitter() const { return collisionSparksEmitter_.get(); }
    ShootBallTracesManager* getShootBallTracesManager() const { return shootBallTracesManager_.get(); }
    HexagonBrokenPartsManager* getHexagonBrokenPartsManager() const { return hexagonBrokenPartsManager_.get(); }
    FlyOutKey* getFlyOutKey() const { return flyOutKey_.get(); }
    ProgressBar* getProgressBar() const { return progressBar_.get(); }
    int getActivatedStars() const;
    // Scene point and the chocolate sprite's rotation in degrees.
    void dropBottomLayerChocolateScraps(const engine::Vec2& point, float rotation);
    void dropSecondLayerChocolateScraps(const engine::Vec2& point, float rotation);
    void dropExpandChocolateScraps(const engine::Vec2& point, float rotation);
    // A sprite the caller holds one reference to, in parent at zOrder when there is one: an atlas
    // frame, or an image file when fromFile is set.
    static engine::Sprite* createSprite(engine::Node* parent, const char* name, int zOrder, bool fromFile = false);

    // Sets the scene mapping, creates the waiting team's manager and splits the margins for a
    // banner, for the director's window.
    void putIntoScene(float sceneWidth);
    void calculateBannerParameters(const engine::Size& window, float dpi);
    // Anchors the room in the scene and creates the plate, the aim display and the managers.
    void setRoomBottomCenter(const engine::Vec2& sceneBottomCentre);
    void loadDataFromLoader(const LevelLoader& loader);
    void beforeGameStart();
    void onGameStart();
    // Acts once, when the plate's show-up spin has nearly finished.
    void readyToShootWhenGameStart();
    void tick(float dt);

    void enableShooting() { shootingEnabled_ = true; }
    // Also removes a ball in flight without counting it as attached.
    void disableShooting();
    void disableShootingWhenHitSkull();
    void hideAllCandidateBallsWhenGameFail();
    void activateVortelWind();
    void activateLaserAiming();
    void createNewShootBall(BallType type);
    // The plate turned; a shown laser path is tested against it again.
    void onPlateIsRotated();
    void updateAimingLaser();
    void addPenaltyBalls(int n);
    void showAnimatingGuideHand();
    void hideAnimatingGuideHand();
    void dropShootBallOnHitWall();
    void dropShootBallOnHitHexagon(const Vector& direction);
    void onPlateBallCollidedWithWallOrShooter(const engine::Vec2& point, const Vector& direction);
    void loadLevelDataForDebug();
    void loadEndlessLevelData(int index);

    // Touches in scene points, from the director.
    void onTouchBegan(const engine::Vec2& point);
    void onTouchMoved(const engine::Vec2& point);
    void onTouchEnded(const engine::Vec2& point);
    void onTouchCanceled();
    void updateAimingState(const engine::Vec2& scenePoint);
    // The guide's path from the shooter towards the aim point, with at most six wall hits.
    void updateShootingPath(const engine::Vec2& aimPoint);
    // The first inner wall the segment crosses (left, right, top, bottom), or null.
    const Segment* getIntersectionPointWithInnerWall(const Segment& segment, engine::Vec2& hitPoint, Vector& normal,
                                                     const Segment* skipWall) const;
    void addNewAimingPoints(const engine::Vec2& point);
    static void interpolatePoints(std::deque<engine::Vec2>& queue, const engine::Vec2& from, const engine::Vec2& to,
                                  int count);
    // Hides the laser when laser aiming is on, else the arrow.
    void hideAimingGuide();
    void updateAimingArrow(const engine::Vec2& point);
    bool isTooCloseToShooter(const engine::Vec2& roomPoint) const;
    bool isTooCloseToLeftOrRightWall(const engine::Vec2& roomPoint) const;
    bool isTooCloseToScreenBottom(const engine::Vec2& scenePoint) const;

    bool isShootingEnabled() const { return shootingEnabled_; }
    bool isAimingActive() const { return aimingActive_; }
    bool isLaserAiming() const { return laserAiming_; }
    bool isReadyToShoot() const { return readyToShoot_; }
    bool isGameStarted() const { return gameStarted_; }
    bool isLevelWon() const { return levelWon_; }
    int getInitialBallsCount() const { return initialBallsCount_; }
    int getShootCount() const { return shootCount_; }
    float getProgress() const { return progress_; }
    const std::deque<engine::Vec2>& getQueuedAimPoints() const { return queuedAimPoints_; }
    bool isGuideHandShown() const { return guideHandShown_; }
    bool hasBannerSpace() const { return hasBannerSpace_; }
    float getTopWallHeight() const { return topWallHeight_; }
    float getBottomWallHeight() const { return bottomWallHeight_; }
    float getBannerTopProportion() const { return bannerTopProportion_; }
    const engine::Vec2& getBannerPoint() const { return bannerPoint_; }
    // The simulation state in one value: room flags and progress, the plate's angle and spin,
    // every plate ball with its cell, covers and place, the waiting team and the shot. Lengths
    // count to a room unit and angles to 1e-4 rad, so every build gives the same value.
    uint64_t getStateDigest() const;
    // Distance from the plate centre to a bottom corner of the room.
    static float getCornerDistance();

    engine::Vec2 roomToScenePosition(const engine::Vec2& p) const;
    float getSceneWidth() const { return sceneWidth_; }
    float roomToSceneLength(float length) const { return length * scale_; }
    engine::Vec2 sceneToRoomPosition(const engine::Vec2& p) const;
    float sceneToRoomLength(float length) const { return length * inverseScale_; }
    float roomToSceneX(float x) const { return roomToScenePosition(engine::Vec2(x, 0.0f)).x; }
    float roomToSceneY(float y) const { return roomToScenePosition(engine::Vec2(0.0f, y)).y; }
    float sceneToRoomX(float x) const { return sceneToRoomPosition(engine::Vec2(x, 0.0f)).x; }
    float sceneToRoomY(float y) const { return sceneToRoomPosition(engine::Vec2(0.0f, y)).y; }
    float getTopWallYPositionInScene() const { return roomToSceneY(kTop); }

    const Segment& getInnerLeftWall() const { return innerLeftWall_; }
    const Segment& getInnerTopWall() const { return innerTopWall_; }
    const Segment& getInnerRightWall() const { return innerRightWall_; }
    const Segment& getInnerBottomWall() const { return innerBottomWall_; }
    engine::Vec2 getShooterPosition() const { return engine::Vec2(0.0f, kShooterY); }
    // The shooter's ring: the laser-aim tinted one, then the one always shown.
    const std::array<engine::Sprite*, 2>& getShooterTargets() const { return shooterTargets_; }

    bool isBallHitWallOrShooter(const engine::Vec2& p) const;
    // 0 far from every wall and the shooter, 1 touching one (p a room point at distance d).
    float getDangerFactorOfBall(const engine::Vec2& p, float d) const;
    // Ascending arcs of the circle of radius d that touch a wall or the shooter.
    void getCellDangerAngleRanges(float d, std::vector<CellDangerRange>& list) const;

    // The colours on the plate changed outside a shot (a colour switch); the waiting team follows.
    void onPlateShootBallTypesUpdated();
    // The burst effect at the point's scene position; the type is not used.
    void burstBall(BallType type, const engine::Vec2& roomPoint);

    void dropCandidateBall(const DropBallInfo& info);
    void dropColorRingBall(const DropBallInfo& info);
    void dropDanglingBall(const DropBallInfo& info);
    void dropInDangerOrNearWallBall(const DropBallInfo& info);

    bool isBallInDanger(float distance) const { return distance >= maxSafeAreaCircleRadius_; }
    bool isBallNearWall(float distance) const { return distance >= maxSafeAreaCircleRadius_ - 2.0f * kBallRadius; }
    // The nearest an inner wall or the shooter's reach comes to the centre (kMaxSafeRadius).
    float calculateMaxSafeAreaCircleRadius() const;

    void onPlateBallsCountUpdated(int count);
    void onNoBallsOnPlate();
    bool hasNoBallsOnPlate() const { return noBallsOnPlate_; }
    bool hasTheTypeOfBallOnPlate(BallType type) const;
    // A colour type on the plate drawn from the system random source; None when there is none.
    BallType getRandomBallTypeOnPlate() const;

private:
    void initWalls();
    void appendWallIntersectAngleRangeWithCircle(const Segment& wall, float d,
                                                 std::vector<CellDangerRange>& list) const;
    void appendShooterIntersectAngleRangeWithCircle(float d, std::vector<CellDangerRange>& list) const;
    void tickShootBall(float dt);
    void tickLaserAimingPoints(float dt);
    void onGameWin();
    void removeFlyingBall();
    void createLaserGlows();
    void fadeInLaserGlows();
    void fadeOutLaserGlows();
    void createShooterTargetIcon();
    void createGuideHand();

    BallsPool* ballsPool_ = nullptr;
    DeferredCallQueue* deferredCallQueue_ = nullptr;
    HitWallOrShooterCallback onBallHitWallOrShooter_ = [](const engine::Vec2&, const Vector&) {};
    HitSkullBallCallback onBallHitSkullBall_ = [](const engine::Vec2&) {};
    CheerUpCallback onCheerUp_ = [](const CheerUpInfo&) {};
    Callback onShootBallHitHexagon_ = [] {};
    Callback onClassicGameWin_ = [] {};
    Callback onEndlessModeRoundWin_ = [] {};
    Callback onPlateIsShownUp_ = [] {};
    Callback onVortelWindStarts_ = [] {};
    Callback enableVortelWindButton_ = [] {};
    WallsHeightCallback setWallsHeight_ = [](float, float) {};
    GameMode gameMode_ = GameModeClassic;
    Segment leftWall_;
    Segment topWall_;
    Segment rightWall_;
    Segment bottomWall_;
    Segment innerLeftWall_;
    Segment innerTopWall_;
    Segment innerRightWall_;
    Segment innerBottomWall_;
    float maxSafeAreaCircleRadius_ = kMaxSafeRadius;
    std::unique_ptr<DropBallsManager> dropBallsManager_;
    std::unique_ptr<BurstBallsManager> burstBallsManager_;
    engine::Node* playFieldNode_ = nullptr;
    std::unique_ptr<LevelManager> levelManager_;
    std::unique_ptr<RoundPlate> plate_;
    std::unique_ptr<CandidateBallsManager> candidateBallsManager_;
    std::unique_ptr<ShootingGuide> shootingGuide_;
    std::unique_ptr<AimingLaser> aimingLaser_;
    std::unique_ptr<AimingArrow> aimingArrow_;
    std::unique_ptr<FlyOutKey> flyOutKey_;
    std::unique_ptr<HexagonBrokenPartsManager> hexagonBrokenPartsManager_;
    std::unique_ptr<ProgressBar> progressBar_;
    std::unique_ptr<PenaltyBallsManager> penaltyBallsManager_;
    std::unique_ptr<CollisionSparksEmitter> collisionSparksEmitter_;
    std::unique_ptr<ShootBallTracesManager> shootBallTracesManager_;
    std::unique_ptr<ChocolateScrapsManager> chocolateScrapsManager_;
    std::unique_ptr<ExpandChocolateScrapsManager> expandChocolateScrapsManager_;
    std::unique_ptr<ShootBall> shootBall_;
    engine::Node* gameNode_ = nullptr;
    engine::Node* guideNode_ = nullptr;
    engine::Node* uiNode_ = nullptr;
    engine::Node* particlesNode_ = nullptr;
    engine::Node* scrapsNode_ = nullptr;
    std::array<engine::Sprite*, 4> laserGlows_{};
    std::array<engine::Sprite*, 2> shooterTargets_{};
    engine::Sprite* guideHand_ = nullptr;
    engine::Vec2 guideHandStart_;
    engine::Vec2 guideHandEnd_;
    bool shootingEnabled_ = false;
    bool aimingActive_ = false;
    bool laserAiming_ = false;
    bool readyToShoot_ = false;
    bool gameStarted_ = false;
    bool levelWon_ = false;
    int initialBallsCount_ = 0;
    int shootCount_ = 0;
    float progress_ = 0.0f;
    bool touchMoved_ = false;
    engine::Vec2 touchStartInScene_;
    engine::Vec2 touchStartInRoom_;
    engine::Vec2 lastAimPoint_;
    std::deque<engine::Vec2> queuedAimPoints_;
    float aimHoldTimer_ = 0.0f;
    bool guideHandShown_ = false;
    bool guideHandHidden_ = false;
    bool hasBannerSpace_ = false;
    float topWallHeight_ = 0.0f;
    float bottomWallHeight_ = 0.0f;
    float bannerTopProportion_ = 0.0f;
    engine::Vec2 bannerPoint_;
    std::vector<Segment> segmentsScratch_;
    float sceneWidth_ = 0.0f;
    float scale_ = 0.0f;
    float inverseScale_ = 0.0f;
    engine::Vec2 sceneBottomLeft_;
    bool noBallsOnPlate_ = false;
    float guideHandTimer_ = 0.0f;
};
