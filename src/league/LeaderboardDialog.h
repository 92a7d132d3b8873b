#pragma once

#include "src/play/UIDialogLayer.h"

namespace engine {
class Node;
}

// The league's leaderboard.
class LeaderboardDialog : public UIDialogLayer {
public:
    LeaderboardDialog();
    ~LeaderboardDialog() override;

    void addFlyIconToNode(engine::Node* sprite);

private:
    engine::Node* rootNode_;
};
