#pragma once

#include "src/gameui/DeferredCallHost.h"

namespace engine {
class Node;
}

// What a flying icon needs of the screen that owns it: the node the icons fly in, and the
// deferred-call queue that times their arrival. The play director, the sales-promotion scene
// and the leaderboard dialog are hosts.
class FlyPowerUpIconHost : public DeferredCallHost {
public:
    // Adds a hidden icon where the host counts it (each host has its own node and z-order).
    virtual void addFlyIcon(engine::Node* icon) = 0;
};
