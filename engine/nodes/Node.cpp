/*
 * Implements the scene tree: child ownership, enter and exit hooks, transforms, timers, actions
 * and drawing. A parent retains each child and keeps its list sorted by z-order, then arrival,
 * which visit relies on. Entering the running scene resumes a node's timers and actions, and
 * leaving it pauses them, so work added to a node outside the scene waits for onEnter. Hooks may
 * change the tree while it is being walked, so the walks work on snapshots and removal looks its
 * child up again.
 */
#include "engine/nodes/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/RenderBackend.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Starts at 1 and is shared by all nodes, so a later insertion gets a higher number, whatever its
// parent.
unsigned nextOrderOfArrival()
{
    static unsigned counter = 0;
    return ++counter;
}

// Lower z-order comes first, and equal z-orders go by arrival: (0, 7) is before (0, 9), and both
// are before (1, 2).
bool drawsBefore(const Node* a, const Node* b)
{
    return a->getZOrder() != b->getZOrder() ? a->getZOrder() < b->getZOrder()
                                            : a->getOrderOfArrival() < b->getOrderOfArrival();
}

Scheduler& scheduler()
{
    return *Director::sharedDirector()->getScheduler();
}
ActionManager& actionManager()
{
    return *Director::sharedDirector()->getActionManager();
}
} // namespace

Node* Node::create()
{
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node()
{
    // Held actions and selectors must not outlive their target, e.g. after a removal without cleanup.
    actionManager().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // Someone else may still hold the child, so it must not keep a pointer to a destroyed
        // parent.
        child->parent_ = nullptr;
        child->release();
    }
    if (shaderProgramReference_)
        shaderProgramReference_->release();
}

void Node::setPosition(const Vec2& position)
{
    position_ = position;
}
void Node::setAnchorPoint(const Vec2& anchor)
{
    anchorPoint_ = anchor;
}
Vec2 Node::getAnchorPointInPoints() const
{
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}
void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchorPointForPosition_ = ignore;
}
void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
}

void Node::setScale(float scale)
{
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX)
{
    scaleX_ = scaleX;
}
void Node::setScaleY(float scaleY)
{
    scaleY_ = scaleY;
}
void Node::setRotation(float degrees)
{
    rotation_ = degrees;
}

void Node::setOpacity(float opacity)
{
    // Clamps before the cast, which drops the fraction: 300 becomes 255 and 127.9 becomes 127.
    opacity_ = static_cast<int>(std::clamp(opacity, 0.0f, 255.0f));
}

// --- tree

void Node::addChild(Node* child)
{
    addChild(child, child->zOrder_, child->tag_);
}
void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    // A null child, one that already has a parent, or the node itself is ignored without notice.
    // To move a child, remove it from its old parent first.
    if (!child || child->parent_ || child == this)
        return;
    // This reference is given back in detachChild or in the destructor.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // Runs last, so the child's hooks already see their parent and their place in the list. Under
    // a parent that is not running, the child waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder)
{
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // The binary search needs a sorted list. The fresh arrival number puts the child after its
    // equals: adding z 0 to z-orders 0, 0, 1 inserts at index 2.
    children_.insert(std::upper_bound(children_.begin(), children_.end(), child, drawsBefore), child);
}

void Node::removeChild(Node* child, bool cleanup)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end())
        detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup)
{
    // The exit hooks run while the child is still attached, so they can reach the parent.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, timers and actions stay paused on the child and resume if it is added to a
    // running parent again.
    if (cleanup)
        child->cleanup();
    // The exit hooks may have changed the child list.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A hook has already removed the child, and that removal gave up the reference; going on
        // would release it twice.
        if (it == children_.end())
            return;
        index = static_cast<size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    // Comes last because it may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Taking the last child makes the index known and the erase cheap. Testing for empty each time
    // also catches children that an exit hook adds.
    while (!children_.empty())
        detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent's release may destroy this node, so callers must not use it afterwards unless
    // they hold a reference.
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    // The parent's reference carries over, with no release, retain or hooks. The child gets a new
    // arrival number, so even with an unchanged z-order it moves behind its equals in the list and
    // draws after them.
    children_.erase(it);
    insertChild(child, zOrder);
}

void Node::sortAllChildren()
{
    std::stable_sort(children_.begin(), children_.end(), drawsBefore);
}

Node* Node::getChildByTag(int tag) const
{
    // With duplicate tags the first in list order wins, so removeChildByTag removes just that one.
    for (Node* child : children_)
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

void Node::forEachChild(const std::function<void(Node*)>& visitor)
{
    // A hook may add or remove children: walk a retained snapshot and skip the ones that left.
    std::vector<Node*> snapshot = children_;
    // Keeps a child that a hook removes from being destroyed while the snapshot still points to
    // it. Children added during the walk are not visited.
    for (Node* child : snapshot)
        child->retain();
    for (Node* child : snapshot)
        if (child->parent_ == this)
            visitor(child);
    for (Node* child : snapshot)
        child->release();
}

// --- lifecycle

void Node::onEnter()
{
    // Set before the walk, so a child added by a hook is entered by addChild. The check below then
    // skips a child that was removed and added again meanwhile, which would otherwise enter twice.
    running_ = true;
    forEachChild([](Node* child) {
        if (!child->running_)
            child->onEnter();
    });
    // Children have entered by now, so this node's timers and actions resume after theirs.
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish()
{
    forEachChild([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart()
{
    forEachChild([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the walk, so a child added by an exit hook is not entered.
    running_ = false;
    forEachChild([](Node* child) {
        if (child->running_)
            child->onExit();
    });
}

void Node::cleanup()
{
    // Drops this node's actions and timers for good, then does the same down the whole subtree,
    // unlike the pause in onExit.
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild([](Node* child) { child->cleanup(); });
}

// --- transforms

AffineTransform Node::nodeToParentTransform() const
{
    const double radians = static_cast<double>(rotation_) * M_PI / 180.0;
    const float cosR = static_cast<float>(std::cos(radians));
    const float sinR = static_cast<float>(std::sin(radians));
    // Clockwise rotation in a y-up space.
    const float a = cosR * scaleX_, b = -sinR * scaleX_, c = sinR * scaleY_, d = cosR * scaleY_;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    // The position then places the unscaled, unrotated node's lower-left corner, while scaling and
    // rotation still pivot on the anchor.
    if (ignoreAnchorPointForPosition_)
        origin += anchor;
    // Chooses the translation that lands the anchor on origin. A 100 x 50 node with a centre
    // anchor, scale 2 and position (200, 100) gets 200 - 2 * 50 = 100 and 100 - 2 * 25 = 50, so it
    // covers 100..300 by 50..150.
    return AffineTransform::make(a, b, c, d, origin.x - (a * anchor.x + c * anchor.y),
                                 origin.y - (b * anchor.x + d * anchor.y));
}

AffineTransform Node::parentToNodeTransform() const
{
    return nodeToParentTransform().invert();
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Works from this node outwards, as concat applies its left side first. Nothing is cached, so
    // the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_)
        t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().invert();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    // For a node scaled to 0 the result is NaN, which Rect::containsPoint rejects, so a hit test
    // on it fails.
    return worldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::boundingBox() const
{
    // In the parent's space and from this node's own content size; children that stick out are not
    // counted.
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- actions

Action* Node::runAction(Action* action)
{
    // An action given to a node that is not running is added paused, and onEnter resumes it. Null
    // is ignored and returned.
    if (action)
        actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action)
{
    actionManager().removeAction(action);
}
void Node::stopActionByTag(int tag)
{
    actionManager().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const
{
    return actionManager().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const
{
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- scheduling

void Node::scheduleUpdate(int priority)
{
    // The callback holds a bare pointer to this node, which is why the destructor has to
    // unschedule it.
    scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key, float interval)
{
    schedule(callback, key, interval, Scheduler::kRepeatForever, 0.0f);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key, float interval, unsigned repeat,
                    float delay)
{
    scheduler().schedule(callback, this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, const std::string& key, float delay)
{
    schedule(callback, key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const
{
    return scheduler().isScheduled(key, this);
}
void Node::unscheduleAllSelectors()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// --- drawing

void Node::visit()
{
    // Hides the whole subtree, since children are visited only from here.
    if (!visible_)
        return;
    // One index serves both loops: children below z 0 draw behind this node and the rest in front.
    // With z-orders -1, 0 and 2, the order is the -1 child, this node, then 0 and 2.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit();
    // Custom draws set their programs' MVP from the model-view of the node being drawn.
    if (RenderBackend* backend = Director::sharedDirector()->getRenderBackend())
        backend->setModelView(nodeToWorldTransform());
    // The model-view must be set right before this call, because the children visited above set
    // their own.
    draw();
    for (; i < children_.size(); ++i)
        children_[i]->visit();
}

void Node::holdShaderProgram(GLProgram* program, Ref* reference)
{
    // The new reference is retained before the old one is released: if both are the same object,
    // releasing first could destroy it.
    if (reference)
        reference->retain();
    if (shaderProgramReference_)
        shaderProgramReference_->release();
    shaderProgram_ = program;
    shaderProgramReference_ = reference;
}

} // namespace engine
