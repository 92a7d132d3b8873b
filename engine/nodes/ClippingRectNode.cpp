#include "engine/nodes/ClippingRectNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create(const Size& size) { return createAutoreleased<ClippingRectNode>(size); }

bool ClippingRectNode::init(const Size& size)
{
    setContentSize(size);
    return true;
}

void ClippingRectNode::visit()
{
    if (!visible_)
        return;
    if (!clippingEnabled_) {
        Node::visit();
        return;
    }
    Renderer& renderer = Renderer::sharedInstance();
    renderer.pushScissorRect(nodeToWorldTransform().apply(Rect(Vec2(), contentSize_)));
    Node::visit();
    renderer.popScissorRect();
}

} // namespace engine
