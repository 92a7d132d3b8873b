#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of a running tree: window-sized, positioned by its corner (anchor ignored).
class Scene : public Node {
public:
    static Scene* create();
    Scene();
    bool init() override;
};

} // namespace engine
