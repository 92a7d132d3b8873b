/*
 * Wraps the ordinary node traversal in a scissor rectangle, computed in world space on each visit.
 * Without a backend, or with clipping off, the subtree is still visited.
 */
#include "engine/nodes/ClippingRectNode.h"

#include "engine/base/Director.h"
#include "engine/base/RenderBackend.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create(const Size& size)
{
    return createAutoreleased<ClippingRectNode>(size);
}

bool ClippingRectNode::init(const Size& size)
{
    setContentSize(size);
    return true;
}

void ClippingRectNode::visit()
{
    if (!visible_)
        return;
    RenderBackend* backend = Director::sharedDirector()->getRenderBackend();
    if (!clippingEnabled_ || !backend) {
        Node::visit();
        return;
    }
    // The push and pop must stay paired around the visit, or the clip would carry over to nodes
    // drawn later.
    backend->pushScissorRect(nodeToWorldTransform().apply(Rect(Vec2(), contentSize_)));
    Node::visit();
    backend->popScissorRect();
}

} // namespace engine
