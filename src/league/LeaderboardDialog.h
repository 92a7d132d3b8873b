#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/DeferredCallQueue.h"
#include "src/gameui/FlyPowerUpIconHost.h"
#include "src/gameui/UIDialogLayer.h"

#include <functional>

namespace engine {
class LayerColor;
class Node;
class Touch;
}

// The league's leaderboard, opened from the main menu's Endless button. So far it shows its
// panel with a title and closes by its close button or the back key; the league's ranking and
// the Play button come with the league client.
class LeaderboardDialog : public UIDialogLayer, public FlyPowerUpIconHost {
public:
    static LeaderboardDialog* create();
    LeaderboardDialog();
    // Pending deferred calls are dropped without running.
    ~LeaderboardDialog() override;

    void showUp();
    void hide();
    // The per-frame work of the shown dialog; while hidden nothing counts down.
    void tick(float dt);
    void runInFuture(std::function<void()> callback, float delay) override;
    void tickQueuedFunctions(float dt);
    // The dialog waits for the league's reply.
    void onStartLoadingData();

    void setCallbackWhenTapToRetry(std::function<void()> callback) { callbackWhenTapToRetry_ = std::move(callback); }
    void setCallbackWhenPlayButtonClicked(std::function<void()> callback);

    void addFlyIconToNode(engine::Node* sprite);
    void addFlyIcon(engine::Node* icon) override { addFlyIconToNode(icon); }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    bool isShown_ = false;

private:
    engine::LayerColor* mask_ = nullptr;
    std::function<void()> callbackWhenTapToRetry_;
    CallbackHolder<> callbackWhenPlayButtonClicked_;
    AndroidBackKeyGuard backKeyGuard_;
    DeferredCallQueue queuedFunctions_;
};
