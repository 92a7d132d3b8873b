#pragma once

#include "src/playfield/BallType.h"

#include "engine/math/Vec2.h"

#include <memory>

namespace engine {
class Node;
class Sprite;
}
class BallsPool;
class LevelLoader;
class LevelManager;
class RoundPlate;

// The play field of one level, in room units: plate centre at the origin, half width 10000.
// So far it holds the scene mapping, the plate and level building; the walls, the shooter and
// the per-frame play step join it with the shot.
class VortelGameRoom {
public:
    static constexpr float kHalfWidth = 10000.0f;
    static constexpr float kBallRadius = (kHalfWidth - 2.0f) / 17.0f;
    static constexpr double kRoomHeight = (2.0 * kHalfWidth / 3.0) * 4.0;
    static constexpr float kTop = kHalfWidth * 533.0f / 500.0f;
    static constexpr float kBottom = static_cast<float>(kTop - kRoomHeight);
    // Smallest distance from the centre to an inner wall or past the shooter.
    static constexpr float kMaxSafeRadius = kHalfWidth - kBallRadius;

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

    bool isBallInDanger(float distance) const { return distance >= kMaxSafeRadius; }
    bool isBallNearWall(float distance) const { return distance >= kMaxSafeRadius - 2.0f * kBallRadius; }

    void onPlateBallsCountUpdated(int count);
    void onNoBallsOnPlate();
    bool hasNoBallsOnPlate() const { return noBallsOnPlate_; }
    bool hasTheTypeOfBallOnPlate(BallType type) const;
    // A colour type on the plate drawn from the system random source; None when there is none.
    BallType getRandomBallTypeOnPlate() const;

private:
    BallsPool* ballsPool_ = nullptr;
    engine::Node* playFieldNode_ = nullptr;
    std::unique_ptr<LevelManager> levelManager_;
    std::unique_ptr<RoundPlate> plate_;
    float sceneWidth_ = 0.0f;
    float scale_ = 0.0f;
    float inverseScale_ = 0.0f;
    engine::Vec2 sceneBottomLeft_;
    bool noBallsOnPlate_ = false;
    float guideHandTimer_ = 0.0f;
};
