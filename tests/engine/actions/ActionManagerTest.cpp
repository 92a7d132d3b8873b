/*
 * Exercises the action manager where callbacks change the set of actions, or destroy nodes, while
 * an update is walking over them. Each test queues actions on nodes, steps the shared manager by
 * hand and then looks at positions, action counts, reference counts or a destruction flag. The
 * order of adding matters in several tests, because an earlier action must act on a later one
 * within the same pass. Entering and leaving a node, pausing, tags and release at the end are
 * covered as well.
 */
#include "ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

using namespace engine;

namespace {

// Reports its destruction, so a test can see a node go while its own action runs.
class TrackedNode : public Node {
public:
    // The flag is written from the destructor, so it must outlive the node.
    explicit TrackedNode(bool* destroyed) : destroyed_(destroyed) {}
    ~TrackedNode() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

using ActionManagerTest = ActionFixture;

TEST_F(ActionManagerTest, StopAllFromCallbackEndsTheSequenceThere)
{
    // The callback is the first part and runs at once. The move after it in the sequence and the
    // separate move added later must both stay at the origin.
    Node* node = node_;
    node_->runAction(
        Sequence::create({CallFunc::create([node] { node->stopAllActions(); }), MoveBy::create(1.0f, Vec2(100, 0))}));
    node_->runAction(MoveBy::create(1.0f, Vec2(0, 100)));
    step(0.5f);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    // A further step shows that nothing was only postponed.
    step(0.5f);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
}

TEST_F(ActionManagerTest, CallbackStopsItsOwnActionOnly)
{
    Node* node = node_;
    // Captured by reference, because the lambda is made before runAction returns the pointer. The
    // delay ensures that it is set by the time the callback reads it.
    Action* own = nullptr;
    own = node_->runAction(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([node, &own] { node->stopAction(own); }),
                          MoveBy::create(1.0f, Vec2(100, 0))}));
    node_->runAction(MoveBy::create(1.0f, Vec2(0, 100)));
    // The callback fires at 0.25 s. Had the sequence gone on, the remaining 0.25 s would have
    // moved x to 25; the other action gets its full half second and reaches y 50.
    step(0.5f);
    EXPECT_EQ(node_->getPositionX(), 0.0f);
    EXPECT_EQ(node_->getPositionY(), 50.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, CallbackStoppingALaterActionKeepsItFromStepping)
{
    Node* node = node_;
    // Added first, so it runs before the tagged move in the same pass.
    node_->runAction(CallFunc::create([node] { node->stopActionByTag(7); }));
    node_->runAction(MoveBy::create(1.0f, Vec2(100, 0)))->setTag(7);
    step(0.5f);
    EXPECT_EQ(node_->getPositionX(), 0.0f);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
}

// The node's only owner is its parent; the callback removes it with cleanup mid-sequence.
TEST_F(ActionManagerTest, CallbackRemovesItsOwnNodeWithCleanup)
{
    bool destroyed = false;
    bool laterPartRan = false;
    {
        // Actions created in this block belong to the inner pool, which gives up its references at
        // the closing brace. The tests below that watch for destruction use the same pattern, so
        // no pool reference delays it.
        AutoreleasePool scope;
        auto* child = new TrackedNode(&destroyed);
        node_->addChild(child);
        // Drops the reference from new.
        child->release();
        child->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([](Node* n) {
                                               n->removeFromParentAndCleanup(true);
                                               // Still alive until the step ends.
                                               n->setVisible(false);
                                           }),
                                           CallFunc::create([&] { laterPartRan = true; })}));
        // A second, endless action on the same node must go with it, though it isn't the one that
        // is running when the node is removed.
        child->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    }
    step(0.05f);
    EXPECT_FALSE(destroyed);
    // Brings the time to 0.15 s, past the 0.1 s delay. The node must be gone when the step
    // returns, and the part after the callback must not have run.
    step(0.1f);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(laterPartRan);
    EXPECT_EQ(node_->getChildrenCount(), 0u);
    // A leftover entry for the destroyed node would be touched here.
    step(0.1f);
}

TEST_F(ActionManagerTest, RemoveSelfInsideSpawnReleasesTheNode)
{
    bool destroyed = false;
    {
        AutoreleasePool scope;
        auto* child = new TrackedNode(&destroyed);
        node_->addChild(child);
        child->release();
        // The removal comes at 0.2 s, while the move in the same spawn still has 0.3 s to go, so
        // the node goes before the spawn is complete.
        child->runAction(Spawn::create(
            {MoveBy::create(0.5f, Vec2(10, 0)), Sequence::create({DelayTime::create(0.2f), RemoveSelf::create()})}));
    }
    step(0.1f);
    EXPECT_FALSE(destroyed);
    step(0.1f);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, CallbackDestroyingAnotherNodeWithActions)
{
    bool destroyed = false;
    TrackedNode* other = nullptr;
    {
        AutoreleasePool scope;
        other = new TrackedNode(&destroyed);
        node_->addChild(other);
        other->release();
    }
    Node* parent = node_;
    // Queued ahead of the other node's move, so that node is destroyed before its turn in the
    // pass.
    node_->runAction(CallFunc::create([parent, &other] { parent->removeChild(other, true); }));
    other->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    step(0.5f);
    EXPECT_TRUE(destroyed);
    step(0.5f);
}

TEST_F(ActionManagerTest, ActionAddedDuringUpdateStartsNextPass)
{
    Node* node = node_;
    // The new move doesn't get the 0.5 s of the pass that created it: it is registered but stays
    // at 0, and the next 0.5 s takes it to 50.
    node_->runAction(CallFunc::create([node] { node->runAction(MoveBy::create(1.0f, Vec2(100, 0))); }));
    step(0.5f);
    EXPECT_EQ(node_->getPositionX(), 0.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    step(0.5f);
    EXPECT_EQ(node_->getPositionX(), 50.0f);
}

TEST_F(ActionManagerTest, ActionsOnNodeNotRunningWaitForOnEnter)
{
    Node* idle = Node::create();
    // The node hasn't been entered, so the action is held and no time is counted for it.
    idle->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    step(0.5f);
    EXPECT_EQ(idle->getPositionX(), 0.0f);
    idle->onEnter();
    step(0.25f);
    EXPECT_EQ(idle->getPositionX(), 25.0f);
    // Leaving the node freezes the move at 0.25 s. On entering again it goes on from there, and
    // the remaining 0.75 s takes it to 100.
    idle->onExit();
    step(0.25f);
    EXPECT_EQ(idle->getPositionX(), 25.0f);
    idle->onEnter();
    step(0.75f);
    EXPECT_EQ(idle->getPositionX(), 100.0f);
    EXPECT_EQ(idle->getNumberOfRunningActions(), 0u);
    idle->onExit();
}

TEST_F(ActionManagerTest, TagsFindAndStopActions)
{
    Action* first = node_->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    first->setTag(101);
    node_->runAction(MoveBy::create(1.0f, Vec2(0, 100)))->setTag(102);
    EXPECT_EQ(node_->getActionByTag(101), first);
    EXPECT_EQ(node_->getActionByTag(103), nullptr);
    node_->stopActionByTag(101);
    EXPECT_EQ(node_->getActionByTag(101), nullptr);
    step(0.5f);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 50));
}

TEST_F(ActionManagerTest, FinishedAndStoppedActionsAreReleased)
{
    Action* finishing = MoveBy::create(0.5f, Vec2(1, 0));
    Action* stopped = RepeatForever::create(RotateBy::create(1.0f, 90.0f));
    // The test's own references keep both actions readable after the manager has let go of them.
    finishing->retain();
    stopped->retain();
    node_->runAction(finishing);
    node_->runAction(stopped);
    // Removes the references left from creation, so the count of 2 is the test's and the
    // manager's.
    pool_.drain();
    EXPECT_EQ(finishing->getReferenceCount(), 2u);
    step(0.5f);
    EXPECT_EQ(finishing->getReferenceCount(), 1u);
    EXPECT_EQ(finishing->getTarget(), nullptr);
    // The endless action can't finish, so only cleanup makes the manager release it.
    node_->cleanup();
    EXPECT_EQ(stopped->getReferenceCount(), 1u);
    finishing->release();
    stopped->release();
}

TEST_F(ActionManagerTest, PausedTargetKeepsItsActions)
{
    node_->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    manager().pauseTarget(node_);
    // Time spent paused is lost, not caught up: after resuming, 0.5 s gives 50 and not 100.
    step(0.5f);
    EXPECT_EQ(node_->getPositionX(), 0.0f);
    manager().resumeTarget(node_);
    step(0.5f);
    EXPECT_EQ(node_->getPositionX(), 50.0f);
}

} // namespace
