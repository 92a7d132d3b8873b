#pragma once

#include "engine/nodes/Layer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ActionInterval;
class Scene;
class Sprite;
class SpriteBatchNode;
class Touch;
} // namespace engine
class VortelGameDirector;

// The single layer of the play scene, classic and endless alike: the node tree play draws
// into, the walls, the masks, the waiting indicator and the screen shake. It drives its
// director every frame and hands it every touch; it holds no game rules.
class VortelGameScene : public engine::Layer {
public:
    static constexpr float kQuakeDuration = 3.0f;

    // An engine scene holding a new play layer; the router's game mode says classic or endless.
    // Null when the level cannot be played.
    static engine::Scene* scene();
    // The picture files its build loads besides its atlases (fonts for their pages).
    static std::vector<std::string> pictureFiles();

    VortelGameScene();
    ~VortelGameScene() override;
    VortelGameScene(const VortelGameScene&) = delete;
    VortelGameScene& operator=(const VortelGameScene&) = delete;

    // The picture of the level's world in classic mode (eleven pictures, repeating), else the endless one.
    static std::string backgroundFileName(int gameMode, int levelIndex);

    void tick(float dt);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    VortelGameDirector* getDirector() const { return director_.get(); }
    engine::Node* getRootNode() const { return rootNode_; }
    engine::Node* getDialogNode() const { return dialogNode_; }
    engine::SpriteBatchNode* getGameNode() const { return gameNode_; }
    engine::SpriteBatchNode* getParticlesNode() const { return particlesNode_; }
    engine::SpriteBatchNode* getScrapsNode() const { return scrapsNode_; }
    engine::Node* getUINode() const { return uiNode_; }
    engine::Node* getGuideNode() const { return guideNode_; }

    void addGameWinDialogToScene(engine::Node* node);
    void addGameFailDialogToScene(engine::Node* node);
    void addGameStoreDialogToScene(engine::Node* node);
    void addSalesPromotionDialogToScene(engine::Node* node);
    void addPauseDialogToScene(engine::Node* node);
    void addSlideInMessageBarToScene(engine::Node* sprite);
    void addNewUserGuideRootNodeToScene(engine::Node* node);
    void addFlyIconToScene(engine::Node* sprite);
    void addCheerUpTextSpriteToScene(engine::Node* sprite);
    void addLevelStartLabelToScene(engine::Node* sprite);
    void addChocolateScrapToScene(engine::Node* sprite);
    void addExpandChocolateScrapToScene(engine::Node* sprite);

    // The room calls this while it is put into the scene, before the walls are made.
    void setTopAndBottomWallsHeight(float top, float bottom);
    float getTopWallHeight() const { return topWallHeight_; }
    float getBottomWallHeight() const { return bottomWallHeight_; }
    const engine::Vec2& getRoomBottomCenter() const { return roomBottomCenter_; }

    void resumeGame() { touchAllowed_ = true; }
    void enableTouch() { touchAllowed_ = true; }
    void disableTouch() { touchAllowed_ = false; }

    void fadeInBlackMask();
    void fadeInBlackMaskWhenHitWallOrShooter();
    void fadeOutBlackMask();
    void fadeInBlackMask2();
    void fadeOutBlackMask2();
    void showWaitingIndicator();
    void hideWaitingIndicator();
    engine::Sprite* getBlackMask() const { return blackMask_; }

    // Starts (or restarts) the shake; the signs and the last sine carry over.
    void quakeWhenPlateBallHitWall();
    void tickQuakingWhenHitWallOrShooter(float dt);
    bool isQuaking() const { return quaking_; }
    // Another shake: n steps of 5 / n s each, the last back where the layer stands now.
    engine::ActionInterval* getSceneQuakeAction(int n, float amount) const;

    // The construction's node steps, one node each.
    void createRootNode();
    void createGameNode();
    void createChocolateScrapsNode();
    void createParticlesNode();
    void createUINode();
    void createGuideNode();
    void createDialogNode();
    void createWaitingIndicator();

private:
    void addBackgroundImage();
    void createNodes();
    void createBlackMask();
    void addWalls();
    void addToDialogNode(engine::Node* node, int zOrder);
    static void fadeInMask(engine::Sprite* mask, float duration);
    static void fadeOutMask(engine::Sprite* mask);

    std::unique_ptr<VortelGameDirector> director_;
    engine::Node* rootNode_ = nullptr;
    engine::Node* dialogNode_ = nullptr;
    engine::SpriteBatchNode* gameNode_ = nullptr;
    engine::SpriteBatchNode* particlesNode_ = nullptr;
    engine::SpriteBatchNode* scrapsNode_ = nullptr;
    engine::Node* uiNode_ = nullptr;
    engine::Node* guideNode_ = nullptr;
    float topWallHeight_ = 0.0f;
    float bottomWallHeight_ = 0.0f;
    engine::Vec2 roomBottomCenter_;
    bool touchAllowed_ = true;
    engine::Sprite* blackMask_ = nullptr;
    engine::Sprite* blackMask2_ = nullptr;
    engine::Sprite* waitingIndicator_ = nullptr;
    bool quaking_ = false;
    float quakeTime_ = 0.0f;
    float quakeDuration_ = kQuakeDuration;
    int quakeSignX_ = 1;
    int quakeSignY_ = 1;
    float lastQuakeSine_ = 1.0f;
};
