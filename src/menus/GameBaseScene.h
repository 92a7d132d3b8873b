#pragma once

#include "engine/math/Vec2.h"
#include "engine/nodes/Layer.h"
#include "src/gameui/UIBaseScene.h"

namespace engine {
class Animation;
class Node;
class Ref;
class Sprite;
} // namespace engine
class GoldCoin;

// The older base of play screens: a combo counter, a pause button with a pressed look, a
// remove-ads button beside the banner, empty game hooks and tidy removal of owned nodes. A
// subclass makes the sprites these operations use.
class GameBaseScene : public engine::Layer {
public:
    GameBaseScene();
    ~GameBaseScene() override;

    virtual void restartGame() {}
    virtual void onCoindIsCollected(GoldCoin*) {}
    virtual void onGameResumed() {}
    virtual void onGamePaused() {}
    virtual void onBackFromPauseDialog() {}
    virtual void onRestartFromPauseDialog() {}
    virtual void onClickedNextLevelButton() {}

    void resetCombo();
    void onCombo();
    void decreaseComboLevel();
    void showPausePressedButton();
    void showPauseUnpressedButton();
    // A press inside the pause button shows its pressed look; a release inside pauses 0.2 s later.
    void updatePauseButtonState(const engine::Vec2* point, bool isRelease);
    void checkRemoveAdsButtonState(const engine::Vec2* point);
    void onBannerRemoveAdsButtonClicked();
    void showBannerRemoveAdsButton(float a, float b, float c);
    void onBannerAdsViewShowsUp(engine::Ref* sender);
    void hideBannerRemoveAdsButton();
    void onRemoveAdsTaskIsFinished(engine::Ref* sender);
    void onAppEnterBackground(engine::Ref* sender);
    void createBatchNodes() {}

    // Each removes the node from its parent, drops the caller's reference and nulls the pointer.
    template <typename T>
    static void deleteSprite(T*& node)
    {
        UIBaseScene::deleteSprite(node);
    }
    template <typename T>
    static void deleteSpriteBatchNode(T*& node)
    {
        UIBaseScene::deleteSprite(node);
    }
    template <typename T>
    static void deleteScene(T*& node)
    {
        UIBaseScene::deleteSprite(node);
    }
    template <typename T>
    static void deleteLabel(T*& node)
    {
        UIBaseScene::deleteSprite(node);
    }
    template <typename T>
    static void deleteDigitsLabel(T*& node)
    {
        UIBaseScene::deleteSprite(node);
    }
    template <typename T>
    static void deleteParticle(T*& particle)
    {
        if (particle != nullptr)
            particle->unscheduleUpdate();
        UIBaseScene::deleteSprite(particle);
    }
    static void deleteAnimation(engine::Animation*& animation);

    // What the progress bar is placed by: the node that takes its background, and its lift.
    engine::Node* getBatchNode() const { return batchNode_; }
    float getProgressBarOffsetY() const { return progressBarOffsetY_; }
    bool isGamePaused() const { return isGamePaused_; }
    int getComboLevel() const { return comboLevel_; }
    int getComboBonus() const { return comboBonus_; }

protected:
    // A concrete game makes these sprites and the batch node, and marks itself paused.
    engine::Node* batchNode_ = nullptr;
    engine::Sprite* pauseButton_ = nullptr;
    engine::Sprite* pausePressedButton_ = nullptr;
    engine::Sprite* removeAdsButton_ = nullptr;
    engine::Sprite* removeAdsCompanion_ = nullptr;
    bool isGamePaused_ = false;

private:
    void updateComboBonus();
    void setRemoveAdsVisible(bool visible);
    void runLater(void (GameBaseScene::*operation)());

    float progressBarOffsetY_ = 50.0f;
    int comboLevel_ = -1;
    int comboBonus_ = 50;
};
