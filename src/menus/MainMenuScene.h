#pragma once

#include "src/foundation/DeferredCallQueue.h"
#include "src/gameui/UIBaseScene.h"

#include <string>
#include <vector>

namespace engine {
class LayerColor;
class Scene;
class Sprite;
class Touch;
} // namespace engine
class LeaderboardDialog;

// The title screen (scene 0): Classic leads to the world map, Endless opens the leaderboard,
// whose Play button starts endless mode. Once in the game's life it announces that endless
// mode has been unlocked. Lays itself out again when the window size changes.
class MainMenuScene : public UIBaseScene {
public:
    static engine::Scene* scene();
    // The picture files its build loads besides its atlases (fonts for their pages).
    static std::vector<std::string> pictureFiles();

    MainMenuScene();
    ~MainMenuScene() override;

    void tick(float dt);
    void runInFuture(DeferredCallQueue::Callback callback, float delay)
    {
        queuedFunctions_.runInFuture(std::move(callback), delay);
    }
    void tickQueuedFunctions(float dt) { queuedFunctions_.tickQueuedFunctions(dt); }

    void showLeaderboardDialog();
    void showLeaderboardDialogAndUpdateDataFromServer();
    void tryToShowEndlessModeUnlockNotification();
    void showEndlessModeUnlockNotification();
    void hideEndlessModeUnlockNotification();
    void fadeInClassicModeButtonMask(float duration);
    void fadeOutClassicModeButtonMask(float duration);
    void onScreenSizeChanged();

    // point in the scene's space; null only resets the look. With isEnd a release inside runs
    // the button's action.
    void updateClassicModeButtonState(const engine::Vec2* point, bool isEnd);
    void updateEndlessModeButtonState(const engine::Vec2* point, bool isEnd);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    engine::Sprite* getClassicModeButton() const { return classicModeButton_; }
    engine::Sprite* getEndlessModeButton() const { return endlessModeButton_; }
    engine::LayerColor* getClassicModeButtonMask() const { return classicModeButtonMask_; }
    engine::Sprite* getEndlessModeUnlockNotification() const { return endlessModeUnlockNotification_; }
    LeaderboardDialog* getLeaderboardDialog() const { return leaderboardDialog_; }
    bool isShowingEndlessModeUnlock() const { return isShowingEndlessModeUnlock_; }
    float getButtonScale() const { return buttonScale_; }
    const engine::Vec2& getNotificationShownPosition() const { return notificationShownPosition_; }
    const engine::Vec2& getNotificationHiddenPosition() const { return notificationHiddenPosition_; }

private:
    void createBatchNode();
    void addBackgroundImage();
    void addTitle();
    void addButtons();
    void addClassicModeButtonMask();
    void addEndlessModeUnlockNotification();
    // The pressed look while point lies in the button, the rest look otherwise.
    void pressButtonAt(engine::Sprite* button, const engine::Vec2& point);
    // The common part of both buttons' release: true when the release clicks the button.
    bool releaseButton(engine::Sprite* button, const engine::Vec2* point, bool isEnd);
    void onEndlessModeButtonClicked();
    void openLeaderboardAndLoad();

    DeferredCallQueue queuedFunctions_;
    engine::Node* batchNode_ = nullptr;
    engine::Size winSize_;
    engine::Sprite* classicModeButton_ = nullptr;
    engine::Sprite* endlessModeButton_ = nullptr;
    float buttonScale_ = 1.0f;
    float backgroundScale_ = 1.0f;
    engine::LayerColor* classicModeButtonMask_ = nullptr;
    LeaderboardDialog* leaderboardDialog_ = nullptr;
    engine::Sprite* endlessModeUnlockNotification_ = nullptr;
    bool isShowingEndlessModeUnlock_ = false;
    engine::Vec2 notificationHiddenPosition_;
    engine::Vec2 notificationShownPosition_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* title_ = nullptr;
};
