#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// Draws its children only inside its own rectangle (0, 0, content size), by the scissor test.
// The rectangle is taken as the axis-aligned box it covers in the world, so rotation widens it.
// Clips nest: a clip inside another draws only where both overlap.
class ClippingRectNode : public Node {
public:
    static ClippingRectNode* create(const Size& size);
    using Node::init;
    bool init(const Size& size);

    // Off: children draw unclipped.
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void visit() override;

private:
    bool clippingEnabled_ = true;
};

} // namespace engine
