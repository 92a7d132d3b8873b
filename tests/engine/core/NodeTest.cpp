/*
 * Tests nodes without running a scene through the director: child order, coordinate transforms,
 * lifecycle hooks, ownership and opacity. Hooks are set off by calling onEnter and onExit on a
 * root by hand, and they reach the children from there. Nodes are mostly autoreleased, so their
 * lifetime depends on the pool that is current and on the parent that holds them. The transform
 * cases come from a table, with expected points and boxes worked out for a node of 100 by 50.
 */
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

class NodeTest : public EngineFixture {
protected:
    // Holds autoreleased nodes until the test object is destroyed, so test bodies can use plain
    // pointers, even to a node its parent has let go.
    engine::AutoreleasePool pool;

    static std::vector<int> tags(const Node* parent)
    {
        std::vector<int> result;
        for (const Node* child : parent->getChildren())
            result.push_back(child->getTag());
        return result;
    }
};

// The arguments of addChild are the child, its z and its tag. Tags 2 (z -1) and 4 (z 0) come
// first, then 1 and 3, which share z 3 and keep the order in which they were added.
TEST_F(NodeTest, ChildrenAreOrderedByZThenArrivalAndReorderRenewsArrival)
{
    Node* parent = Node::create();
    parent->addChild(Node::create(), 3, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 3, 3);
    parent->addChild(Node::create(), 0, 4);
    EXPECT_EQ(tags(parent), (std::vector<int>{2, 4, 1, 3}));

    // Back to the same z: the child now arrives last among its equals.
    parent->reorderChild(parent->getChildByTag(1), 3);
    EXPECT_EQ(tags(parent), (std::vector<int>{2, 4, 3, 1}));
    parent->reorderChild(parent->getChildByTag(2), 3);
    EXPECT_EQ(tags(parent), (std::vector<int>{4, 3, 1, 2}));

    // A re-add renews the arrival too.
    Node* four = parent->getChildByTag(4);
    // Keeps a reference of its own while no parent holds the node.
    four->retain();
    parent->removeChild(four);
    parent->addChild(four, 3);
    four->release();
    EXPECT_EQ(tags(parent), (std::vector<int>{3, 1, 2, 4}));
    // Sorting a list already in order must not shuffle children of equal z.
    parent->sortAllChildren();
    EXPECT_EQ(tags(parent), (std::vector<int>{3, 1, 2, 4}));
}

TEST_F(NodeTest, AddingANodeThatHasAParentIsRefused)
{
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // The second add changes nothing: the child stays with its first parent and does not appear
    // under both.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(child->getTag(), Node::kInvalidTag);
}

// One placement of the node, a local point with its place in the parent, and the node's box in the
// parent as x, y, width and height.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY;
    float rotation;
    Vec2 local;
    Vec2 expectedParent;
    Rect expectedBox;
};

// Takes the pool from NodeTest and adds the table's parameter.
class NodeTransformTest : public NodeTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, MapsLocalPointsAndBoundsIntoTheParent)
{
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(engine::Size(100, 50));
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);

    Vec2 p = node->nodeToParentTransform().apply(c.local);
    EXPECT_NEAR(p.x, c.expectedParent.x, 1e-3);
    EXPECT_NEAR(p.y, c.expectedParent.y, 1e-3);
    // Mapping back through the inverse has to return the local point, so no row may use a zero
    // scale.
    Vec2 back = node->parentToNodeTransform().apply(p);
    EXPECT_NEAR(back.x, c.local.x, 1e-3);
    EXPECT_NEAR(back.y, c.local.y, 1e-3);

    Rect box = node->boundingBox();
    EXPECT_NEAR(box.getMinX(), c.expectedBox.getMinX(), 1e-3);
    EXPECT_NEAR(box.getMinY(), c.expectedBox.getMinY(), 1e-3);
    EXPECT_NEAR(box.size.width, c.expectedBox.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expectedBox.size.height, 1e-3);
}

// A point is taken relative to the anchor, scaled, turned and then moved. In "scaled" the anchor
// lies at (50, 25), so (100, 50) gives (50 * 2, 25 * 3) = (100, 75). In "ignoredAnchorScaled" the
// corner is 50 left of and 25 below the pivot; doubled, that puts it at (50 - 100, 25 - 50) =
// (-50, -25).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"plain", {10, 20}, {0, 0}, false, 1, 1, 0, {5, 5}, {15, 25}, {10, 20, 100, 50}},
        TransformCase{"centred", {10, 20}, {0.5f, 0.5f}, false, 1, 1, 0, {0, 0}, {-40, -5}, {-40, -5, 100, 50}},
        TransformCase{"ignoredAnchor", {10, 20}, {0.5f, 0.5f}, true, 1, 1, 0, {0, 0}, {10, 20}, {10, 20, 100, 50}},
        TransformCase{"scaled", {0, 0}, {0.5f, 0.5f}, false, 2, 3, 0, {100, 50}, {100, 75}, {-100, -75, 200, 150}},
        // Clockwise: the local +x axis turns to -y.
        TransformCase{"rotated90", {0, 0}, {0, 0}, false, 1, 1, 90, {10, 0}, {0, -10}, {0, -100, 50, 100}},
        TransformCase{
            "rotatedAboutAnchor", {50, 50}, {0.5f, 0.5f}, false, 1, 1, 90, {100, 25}, {50, 0}, {25, 0, 50, 100}},
        TransformCase{"mirrored", {0, 0}, {0.5f, 0.5f}, false, -1, 1, 0, {100, 50}, {-50, 25}, {-50, -25, 100, 50}},
        // Rotation and scale pivot on the anchor even when it is ignored for the position.
        TransformCase{
            "ignoredAnchorScaled", {0, 0}, {0.5f, 0.5f}, true, 2, 2, 0, {0, 0}, {-50, -25}, {-50, -25, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, ConvertsBetweenWorldAndNodeSpaceThroughTheChain)
{
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setPosition(100, 100);
    mid->setScale(2);
    mid->setRotation(180);
    leaf->setPosition(10, 5);

    Vec2 world = leaf->convertToWorldSpace(Vec2(1, 1));
    // Leaf point (1, 1) is (11, 6) in mid; scaling by 2 gives (22, 12), the half turn negates
    // both, and the root adds 100.
    EXPECT_NEAR(world.x, 100 - 22, 1e-3);
    EXPECT_NEAR(world.y, 100 - 12, 1e-3);
    Vec2 local = leaf->convertToNodeSpace(world);
    EXPECT_NEAR(local.x, 1, 1e-3);
    EXPECT_NEAR(local.y, 1, 1e-3);
    // The parent's form of the same question.
    Vec2 viaParent = mid->convertToWorldSpace(leaf->getPosition());
    // The leaf's position (10, 5) is already in mid's space, so it becomes (20, 10), is negated
    // and moved to (80, 90).
    EXPECT_NEAR(viaParent.x, 80, 1e-3);
    EXPECT_NEAR(viaParent.y, 90, 1e-3);
}

TEST_F(NodeTest, ConvertingIntoAZeroScaleNodeGivesNaNAndNoHit)
{
    Node* panel = Node::create();
    panel->setContentSize(engine::Size(10, 10));
    panel->setScale(0);
    Vec2 p = panel->convertToNodeSpace(Vec2(0, 0));
    EXPECT_TRUE(std::isnan(p.x));
    EXPECT_TRUE(std::isnan(p.y));
    // Comparisons with NaN are false, so a hit test on a node shrunk to nothing misses, even for a
    // point at its own origin.
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(p));
}

struct HookLog {
    std::vector<std::string> entries;
};

// Logs before calling Node, which passes the hook on to the children, so a parent's line precedes
// its children's. The log is borrowed and has to outlive the node.
struct HookNode : Node {
    HookNode(HookLog* log, std::string name) : log_(log), name_(std::move(name)) {}
    void onEnter() override
    {
        log_->entries.push_back(name_ + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        log_->entries.push_back(name_ + ".finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        log_->entries.push_back(name_ + ".exit");
        Node::onExit();
    }
    HookLog* log_;
    std::string name_;
};

TEST_F(NodeTest, LifecycleHooksReachDescendantsAndLateAdditions)
{
    HookLog log;
    auto* root = new HookNode(&log, "root");
    root->autorelease();
    auto* child = new HookNode(&log, "child");
    child->autorelease();
    root->addChild(child);
    root->onEnter();
    root->onEnterTransitionDidFinish();
    EXPECT_TRUE(child->isRunning());

    auto* late = new HookNode(&log, "late");
    late->autorelease();
    // A child added to a running node catches up at once and gets both the enter and the finish
    // hook.
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    // The pool still holds child, so it can be asked for its state after the removal.
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(late->isRunning());
    root->onExit();
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"root.enter", "child.enter", "root.finish", "child.finish", "late.enter",
                                        "late.finish", "child.exit", "late.exit", "root.exit"}));
}

TEST_F(NodeTest, AChildRemovedByASiblingsHookIsNotEntered)
{
    HookLog log;
    struct Remover : HookNode {
        using HookNode::HookNode;
        Node* victim = nullptr;
        void onEnter() override
        {
            HookNode::onEnter();
            // Changes the parent's list of children while the parent is walking it to enter them.
            getParent()->removeChild(victim);
        }
    };
    Node* root = Node::create();
    auto* remover = new Remover(&log, "remover");
    auto* victim = new HookNode(&log, "victim");
    remover->victim = victim;
    root->addChild(remover);
    root->addChild(victim);
    // Gives up the references from new, so the root is the only owner and the victim can be
    // destroyed in the middle of that walk.
    remover->release();
    victim->release();
    root->onEnter();
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"remover.enter"}));
    // Balances the manual onEnter before the root goes away.
    root->onExit();
}

TEST_F(NodeTest, ANodeIsReleasedWhenItsParentLetsItGo)
{
    struct Counted : Node {
        explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
        ~Counted() override { --*alive_; }
        int* alive_;
    };
    int alive = 0;
    {
        // An inner pool, so the test decides when the autoreleased references go.
        engine::AutoreleasePool scope;
        Node* parent = Node::create();
        // Keeps the parent alive through the drain; the children then live only through their
        // parents.
        parent->retain();
        auto* child = new Counted(&alive);
        child->autorelease();
        parent->addChild(child);
        auto* grandchild = new Counted(&alive);
        grandchild->autorelease();
        child->addChild(grandchild);
        scope.drain();
        EXPECT_EQ(alive, 2);
        parent->removeChild(child, false);
        // Letting the child go destroys it, and that in turn releases the grandchild.
        EXPECT_EQ(alive, 0);
        parent->release();
    }
}

TEST_F(NodeTest, OpacityIsTruncatedAndClampedAndDoesNotCascade)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(200.9f);
    // The fraction is cut off, not rounded: 200.9 becomes 200. Values outside 0 to 255 stop at the
    // nearer end.
    EXPECT_EQ(parent->getOpacity(), 200);
    EXPECT_EQ(child->getOpacity(), 255);
    parent->setOpacity(300.0f);
    EXPECT_EQ(parent->getOpacity(), 255);
    parent->setOpacity(-3.0f);
    EXPECT_EQ(parent->getOpacity(), 0);
}

TEST_F(NodeTest, SceneFillsTheWindowWithoutInit)
{
    // Built on the stack by its constructor alone; the size comes from the fixture's view through
    // the director.
    engine::Scene scene;
    EXPECT_EQ(scene.getContentSize(), engine::Size(320, 480));
    EXPECT_TRUE(scene.isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene.boundingBox(), Rect(0, 0, 320, 480));
}

} // namespace
