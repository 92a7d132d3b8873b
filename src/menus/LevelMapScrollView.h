#pragma once

#include "src/widgets/ScrollView.h"

#include <functional>
#include <vector>

namespace engine {
class LabelBMFont;
class LayerColor;
class Sprite;
class SpriteBatchNode;
} // namespace engine
class GameLevelSelectSceneControlLayer;

// The vertical world map: one tinted background per world, a zig-zag path of step stones and
// eleven numbered way points per world with their stars or lock, and a ribbon over the last
// unlocked world. A tap on a way point reports its level; the owner decides what happens.
// Built once by initialize(); it shows the progress of that moment.
class LevelMapScrollView : public ScrollView {
public:
    struct WayPoint {
        engine::Sprite* sprite = nullptr;
        float baseScale = 1.0f;
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        int level = 0;
    };

    static constexpr int kStepStonesPerWorld = 24;
    static constexpr int kWayPointsPerWorld = 11;

    static LevelMapScrollView* create();
    ~LevelMapScrollView() override;

    void initialize(float topMargin);
    void setControlLayer(GameLevelSelectSceneControlLayer* layer) { controlLayer_ = layer; }
    void setCallbackWhenWayPointClicked(std::function<void(int)> callback);
    // Centres the way point vertically, clamped to the content; an unknown level is ignored.
    void scrollToWayPoint(int level);

    // Whether the world backgrounds fill the whole view: the map is not pulled past an end.
    bool backgroundsCoverView() const;

    int getTouchedWaypointIndex(const engine::Vec2& containerPoint) const;
    void setWayPointTouchedState(int level);
    void setWayPointUnTouchedState(int level);
    void onApplicationWillResignActive();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    const std::vector<WayPoint>& getWayPoints() const { return wayPoints_; }
    const std::vector<engine::Sprite*>& getStepStones() const { return stepStones_; }
    engine::SpriteBatchNode* getBatchNode() const { return batchNode_; }
    engine::LayerColor* getRibbon() const { return ribbon_; }
    int getPressedWayPoint() const { return pressedWayPoint_; }

private:
    LevelMapScrollView();

    void addBackgroundImages();
    void createBatchNode();
    void addStepStones();
    void addStepStonesToWorld(int world);
    void addWayPoints();
    void addWayPointToWorld(int world);
    // Never shorter than a player reads easily, however narrow the window.
    void addNumberToWayPoint(WayPoint& wayPoint, engine::LabelBMFont* number);
    void addStarsToWayPoint(WayPoint& wayPoint);
    void addStarToWayPoint(WayPoint& wayPoint, int place, bool lit);
    void addGroundDecorations();
    void addRibbonToLastUnlockedWorldEnd();
    void addNewLevelsCommingMessageToWorldRibbon();
    void addWorldLockedInformationToWorldRibbon();
    // An unlocked way point of the list, or null.
    const WayPoint* unlockedWayPoint(int level) const;

    engine::SpriteBatchNode* batchNode_ = nullptr;
    GameLevelSelectSceneControlLayer* controlLayer_ = nullptr;
    int worldCount_ = 0;
    float mapWidth_ = 0;
    float worldHeight_ = 0;
    std::vector<engine::Sprite*> stepStones_;
    int pressedWayPoint_ = -1;
    engine::Vec2 pressStartPoint_;
    engine::LayerColor* ribbon_ = nullptr;
    float ribbonHeight_ = 0;
    std::vector<WayPoint> wayPoints_;
    std::function<void(int)> callbackWhenWayPointClicked_;
};
