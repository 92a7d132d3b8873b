#include "src/league/LeaderboardDialog.h"

#include "engine/nodes/Node.h"

#include <utility>

LeaderboardDialog::LeaderboardDialog() = default;

LeaderboardDialog::~LeaderboardDialog() = default;

void LeaderboardDialog::showUp() { isShown_ = true; }

void LeaderboardDialog::hide() { isShown_ = false; }

void LeaderboardDialog::tick(float dt)
{
    if (!isShown_) {
        return;
    }
    tickQueuedFunctions(dt);
}

void LeaderboardDialog::runInFuture(std::function<void()> callback, float delay)
{
    queuedFunctions_.runInFuture(std::move(callback), delay);
}

void LeaderboardDialog::tickQueuedFunctions(float dt) { queuedFunctions_.tickQueuedFunctions(dt); }

void LeaderboardDialog::addFlyIconToNode(engine::Node* sprite) { rootNode_->addChild(sprite, 12); }
