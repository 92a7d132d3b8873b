#pragma once

#include "src/foundation/DeferredCallQueue.h"
#include "src/play/UIDialogLayer.h"

#include <functional>

namespace engine {
class Node;
}

// The league's leaderboard.
class LeaderboardDialog : public UIDialogLayer {
public:
    LeaderboardDialog();
    // Pending deferred calls are dropped without running.
    ~LeaderboardDialog() override;

    void showUp();
    void hide();
    bool isShown() const { return isShown_; }

    // The per-frame work of the shown dialog; while hidden nothing counts down.
    void tick(float dt);
    void runInFuture(std::function<void()> callback, float delay);
    void tickQueuedFunctions(float dt);

    void addFlyIconToNode(engine::Node* sprite);

private:
    DeferredCallQueue queuedFunctions_;
    bool isShown_ = false;
};
