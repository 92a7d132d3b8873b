#pragma once

#include "src/playfield/BallType.h"
#include "src/playfield/CellDangerRange.h"
#include "src/playfield/CheerUpInfo.h"
#include "src/playfield/Segment.h"

#include "engine/math/Vec2.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Node;
class Sprite;
}
class BallsPool;
class DeferredCallQueue;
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
    static constexpr float kGravity = -40000.0f;
    static constexpr float kDangerFallOffDistance = 5000.0f;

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
    void onBallHitWallOrShooter(const engine::Vec2& point, const Vector& normal) { onBallHitWallOrShooter_(point, normal); }
    void onBallHitSkullBall(const engine::Vec2& point) { onBallHitSkullBall_(point); }
    void addNewCheerUpInfo(const CheerUpInfo& info) { onCheerUp_(info); }
    RoundPlate* getPlate() const { return plate_.get(); }

    void putIntoScene(float sceneWidth);
    // Anchors the room in the scene and creates the plate.
    void setRoomBottomCenter(const engine::Vec2& sceneBottomCentre);
    void loadDataFromLoader(const LevelLoader& loader);

    engine::Vec2 roomToScenePosition(const engine::Vec2& p) const;
    float getSceneWidth() const { return sceneWidth_; }
    float roomToSceneLength(float length) const { return length * scale_; }
    engine::Vec2 sceneToRoomPosition(const engine::Vec2& p) const;
    float sceneToRoomLength(float length) const { return length * inverseScale_; }

    const Segment& getInnerLeftWall() const { return innerLeftWall_; }
    const Segment& getInnerTopWall() const { return innerTopWall_; }
    const Segment& getInnerRightWall() const { return innerRightWall_; }
    const Segment& getInnerBottomWall() const { return innerBottomWall_; }
    engine::Vec2 getShooterPosition() const { return engine::Vec2(0.0f, kShooterY); }

    bool isBallHitWallOrShooter(const engine::Vec2& p) const;
    // 0 far from every wall and the shooter, 1 touching one (p a room point at distance d).
    float getDangerFactorOfBall(const engine::Vec2& p, float d) const;
    // Ascending arcs of the circle of radius d that touch a wall or the shooter.
    void getCellDangerAngleRanges(float d, std::vector<CellDangerRange>& list) const;

    // Once only, from the plate's show-up spin.
    void readyToShootWhenGameStart();
    bool isReadyToShoot() const { return readyToShoot_; }
    // The plate turned; a shown laser path is refreshed against it.
    void onPlateIsRotated();
    // The colours on the plate changed outside a shot (a colour switch); the waiting team follows.
    void onPlateShootBallTypesUpdated();
    // The burst effect at the point's scene position; the type is not used.
    void burstBall(BallType type, const engine::Vec2& roomPoint);

    void dropCandidateBall(const DropBallInfo& info);
    void dropColorRingBall(const DropBallInfo& info);
    void dropDanglingBall(const DropBallInfo& info);
    void dropInDangerOrNearWallBall(const DropBallInfo& info);

    bool isBallInDanger(float distance) const { return distance >= kMaxSafeRadius; }
    bool isBallNearWall(float distance) const { return distance >= kMaxSafeRadius - 2.0f * kBallRadius; }

    void onPlateBallsCountUpdated(int count);
    void onNoBallsOnPlate();
    bool hasNoBallsOnPlate() const { return noBallsOnPlate_; }
    bool hasTheTypeOfBallOnPlate(BallType type) const;
    // A colour type on the plate drawn from the system random source; None when there is none.
    BallType getRandomBallTypeOnPlate() const;

private:
    void initWalls();
    void appendWallIntersectAngleRangeWithCircle(const Segment& wall, float d, std::vector<CellDangerRange>& list) const;
    void appendShooterIntersectAngleRangeWithCircle(float d, std::vector<CellDangerRange>& list) const;

    BallsPool* ballsPool_ = nullptr;
    DeferredCallQueue* deferredCallQueue_ = nullptr;
    HitWallOrShooterCallback onBallHitWallOrShooter_ = [](const engine::Vec2&, const Vector&) {};
    HitSkullBallCallback onBallHitSkullBall_ = [](const engine::Vec2&) {};
    CheerUpCallback onCheerUp_ = [](const CheerUpInfo&) {};
    Segment leftWall_;
    Segment topWall_;
    Segment rightWall_;
    Segment bottomWall_;
    Segment innerLeftWall_;
    Segment innerTopWall_;
    Segment innerRightWall_;
    Segment innerBottomWall_;
    std::unique_ptr<DropBallsManager> dropBallsManager_;
    engine::Node* playFieldNode_ = nullptr;
    std::unique_ptr<LevelManager> levelManager_;
    std::unique_ptr<RoundPlate> plate_;
    float sceneWidth_ = 0.0f;
    float scale_ = 0.0f;
    float inverseScale_ = 0.0f;
    engine::Vec2 sceneBottomLeft_;
    bool noBallsOnPlate_ = false;
    bool readyToShoot_ = false;
    float guideHandTimer_ = 0.0f;
};
