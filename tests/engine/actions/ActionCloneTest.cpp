/*
 * Clones actions that are running or wrapped and checks that the copies share no progress, target
 * or inner action with their source. One test runs original and copy side by side on two nodes,
 * out of phase; the other looks into the wrappers directly.
 */
#include "ActionFixture.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

using namespace engine;

namespace {

using ActionClone = ActionFixture;

TEST_F(ActionClone, CopyIsUnstartedAndIndependent)
{
    // Both trees hold the same callback and so count into this one variable; one call from each
    // run makes 2.
    int calls = 0;
    auto* original =
        Sequence::create({EaseInOut::create(MoveBy::create(0.5f, Vec2(100, 0)), 2.0f),
                          Spawn::create({ScaleTo::create(0.5f, 2.0f), CallFunc::create([&] { ++calls; })})});
    // After 0.75 s the move is over and the spawn is halfway, so the clone is taken from a tree in
    // mid-run.
    node_->runAction(original);
    step(0.75f);

    Node* other = Node::create();
    other->onEnter();
    Sequence* copy = original->clone();
    EXPECT_EQ(copy->getDuration(), original->getDuration());
    EXPECT_EQ(copy->getTarget(), nullptr);
    other->runAction(copy);
    // This step ends the original, while the copy reaches 0.25 of its first 0.5 s. Ease in-out
    // gives one half at the midpoint, hence x 50 and an untouched scale.
    step(0.25f);
    EXPECT_EQ(node_->getPositionX(), 100.0f);
    EXPECT_EQ(node_->getScale(), 2.0f);
    EXPECT_EQ(other->getPositionX(), 50.0f);
    EXPECT_EQ(other->getScale(), 1.0f);
    step(0.75f);
    EXPECT_EQ(other->getPositionX(), 100.0f);
    EXPECT_EQ(other->getScale(), 2.0f);
    EXPECT_EQ(calls, 2);
    other->onExit();
}

TEST_F(ActionClone, EveryWrapperClonesItsInnerAction)
{
    auto* ease = EaseElasticOut::create(MoveBy::create(1.0f, Vec2(1, 0)), 0.45f);
    EaseElasticOut* easeCopy = ease->clone();
    EXPECT_NE(easeCopy->getInnerAction(), ease->getInnerAction());
    EXPECT_EQ(easeCopy->getParameter(), 0.45f);

    auto* forever = RepeatForever::create(MoveBy::create(1.0f, Vec2(1, 0)));
    EXPECT_NE(forever->clone()->getInnerAction(), forever->getInnerAction());

    auto* repeat = Repeat::create(MoveBy::create(0.25f, Vec2(1, 0)), 4);
    // Four rounds of 0.25 s give 1.0, so the copy has kept the round count too.
    EXPECT_EQ(repeat->clone()->getDuration(), 1.0);
}

} // namespace
