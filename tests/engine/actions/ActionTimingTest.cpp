/*
 * Pins down how actions turn step times into node values. A table of cases drives two
 * parameterised tests, one checking values and running state after each step, the other repeating
 * the case with a copy of a started action. The remaining tests cover what a single probed number
 * can't show: the order of callbacks, time left over at boundaries, and endings under rounded
 * frame times. All of them step the manager with explicit times, so no clock is involved.
 */
#include "ActionFixture.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What a row observes on the node after each step.
enum class Probe { X, Y, ScaleX, ScaleY, Rotation, Opacity, Red };

// Brings the different properties to float, so one table column can hold the expected values of
// any of them.
float probe(const Node* node, Probe what)
{
    switch (what) {
    case Probe::X:
        return node->getPositionX();
    case Probe::Y:
        return node->getPositionY();
    case Probe::ScaleX:
        return node->getScaleX();
    case Probe::ScaleY:
        return node->getScaleY();
    case Probe::Rotation:
        return node->getRotation();
    case Probe::Opacity:
        return static_cast<float>(node->getOpacity());
    case Probe::Red:
        return node->getColor().r;
    }
    return 0.0f;
}

// One row of the table. The action is described by a factory rather than held as an object, so
// nothing is created until a test runs, and each test gets an action of its own.
struct TimingCase {
    std::string name;
    std::function<void(Node*)> prepare;
    std::function<Action*()> make;
    Probe what;
    std::vector<float> dts;
    // The probed value after each step; the last one is compared exactly.
    std::vector<float> expected;
    // Steps taken when the action has finished (it is still running after one step fewer).
    size_t doneAfter;
};

// Used for rows that start from the node's defaults. The tests call the preparation without a
// check, and an empty std::function would throw.
void noPreparation(Node*)
{
}

// Expected values are worked out by hand. Opacity is cut to a whole number: from 125 to 0 the
// midpoint 62.5 reads 62, and from 100 to 255 the midpoint 177.5 reads 177. ScaleBy multiplies, so
// 2 by 5 ends at 10 and passes 6 halfway. Durations below zero behave like zero and finish at the
// first step. Three rounds of 0.25 s moving 10 each give 20 after 0.5 s, and four rounds without
// duration give 40 in one step.
std::vector<TimingCase> timingCases()
{
    return {
        {"MoveToFirstStepUsesFullDt",
         noPreparation,
         [] { return MoveTo::create(1.0f, Vec2(100, 0)); },
         Probe::X,
         {0.25f, 0.25f, 0.25f, 0.25f},
         {25, 50, 75, 100},
         4},
        {"MoveToZeroDurationCompletesAtFirstStep",
         noPreparation,
         [] { return MoveTo::create(0.0f, Vec2(10, 0)); },
         Probe::X,
         {0.1f},
         {10},
         1},
        {"MoveToNegativeDurationCountsAsZero",
         noPreparation,
         [] { return MoveTo::create(-2.0f, Vec2(10, 0)); },
         Probe::X,
         {0.1f},
         {10},
         1},
        {"MoveByFromCurrentPosition",
         [](Node* n) { n->setPosition(10, 20); },
         [] { return MoveBy::create(0.5f, Vec2(0, -20)); },
         Probe::Y,
         {0.25f, 0.25f},
         {10, 0},
         2},
        {"MoveByOvershootingStepEndsExactly",
         noPreparation,
         [] { return MoveBy::create(0.3f, Vec2(0.7f, 0)); },
         Probe::X,
         {0.2f, 0.2f},
         {0.7f * (0.2f / 0.3f), 0.7f},
         2},
        {"ScaleToSeparateAxes",
         noPreparation,
         [] { return ScaleTo::create(1.0f, 2.0f, 3.0f); },
         Probe::ScaleY,
         {0.5f, 0.5f},
         {2, 3},
         2},
        {"ScaleByMultipliesStartScale",
         [](Node* n) { n->setScale(2.0f); },
         [] { return ScaleBy::create(1.0f, 5.0f); },
         Probe::ScaleX,
         {0.5f, 0.5f},
         {6, 10},
         2},
        {"RotateToTurnsTheWholeWay",
         noPreparation,
         [] { return RotateTo::create(1.0f, 350.0f); },
         Probe::Rotation,
         {0.5f, 0.5f},
         {175, 350},
         2},
        {"RotateByAddsToRotation",
         [](Node* n) { n->setRotation(10.0f); },
         [] { return RotateBy::create(2.0f, -360.0f); },
         Probe::Rotation,
         {1.0f, 1.0f},
         {-170, -350},
         2},
        {"FadeOutStartsFromCurrentOpacity",
         [](Node* n) { n->setOpacity(125); },
         [] { return FadeOut::create(1.0f); },
         Probe::Opacity,
         {0.5f, 0.5f},
         {62, 0},
         2},
        {"FadeInStartsFromCurrentOpacity",
         [](Node* n) { n->setOpacity(100); },
         [] { return FadeIn::create(1.0f); },
         Probe::Opacity,
         {0.5f, 0.5f},
         {177, 255},
         2},
        {"FadeToTruncatesOpacity",
         noPreparation,
         [] { return FadeTo::create(0.2f, 200.0f); },
         Probe::Opacity,
         {0.1f, 0.1f},
         {227, 200},
         2},
        {"TintToChannels",
         noPreparation,
         [] { return TintTo::create(1.0f, 55, 0, 0); },
         Probe::Red,
         {0.5f, 0.5f},
         {155, 55},
         2},
        {"DelayNegativeCountsAsZeroInSequence",
         noPreparation,
         [] {
             // The delay takes no time and gives none back: the move gets exactly the 0.5 s of the
             // step and reaches 50.
             return Sequence::create({DelayTime::create(-0.4f), MoveBy::create(1.0f, Vec2(100, 0))});
         },
         Probe::X,
         {0.5f, 0.5f},
         {50, 100},
         2},
        {"SequenceHandsLeftoverToNextPart",
         noPreparation,
         [] {
             // The first move uses 0.5 s of the 0.75 s step. The remaining 0.25 s is half of the
             // second move, so y is already 50.
             return Sequence::create({MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))});
         },
         Probe::Y,
         {0.75f, 0.25f},
         {50, 100},
         2},
        {"SequenceCrossingSeveralPartsInOneStep",
         noPreparation,
         [] {
             // A step of 0.4 s completes three parts, 1 + 2 + 4 = 7, and gives the fourth 0.1 s of
             // its 0.2 s, adding 4 to make 11. A skipped part would leave its distance out of the
             // sum.
             return Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)), MoveBy::create(0.1f, Vec2(2, 0)),
                                      MoveBy::create(0.1f, Vec2(4, 0)), MoveBy::create(0.2f, Vec2(8, 0))});
         },
         Probe::X,
         {0.4f, 0.1f},
         {11, 15},
         2},
        {"NestedSequence",
         noPreparation,
         [] {
             // The second step goes from 0.25 s to 0.75 s. It ends the inner sequence at 3 and
             // carries 0.25 s into the outer move, which adds 2 to make 5.
             return Sequence::create(
                 {Sequence::create({MoveBy::create(0.25f, Vec2(1, 0)), MoveBy::create(0.25f, Vec2(2, 0))}),
                  MoveBy::create(0.5f, Vec2(4, 0))});
         },
         Probe::X,
         {0.25f, 0.5f, 0.25f},
         {1, 5, 7},
         3},
        {"RepeatCountsRounds",
         noPreparation,
         [] { return Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 3); },
         Probe::X,
         {0.5f, 0.25f},
         {20, 30},
         2},
        {"RepeatOfZeroDurationRunsEveryRoundAtOnce",
         noPreparation,
         [] { return Repeat::create(MoveBy::create(0.0f, Vec2(10, 0)), 4); },
         Probe::X,
         {0.1f},
         {40},
         1},
        {"SpawnHoldsShorterPartAtItsEnd",
         noPreparation,
         [] {
             // At 0.75 s the move is past its 0.5 s and must stay at 10 instead of running on to
             // 15. The spawn as a whole goes on until the fade ends.
             return Spawn::create({FadeTo::create(1.0f, 0.0f), MoveBy::create(0.5f, Vec2(10, 0))});
         },
         Probe::X,
         {0.25f, 0.5f, 0.25f},
         {5, 10, 10},
         3},
        {"SpawnRunsLongestPartOnItsOwnClock",
         noPreparation,
         [] {
             // The same spawn seen through the fade: 255 × 0.75 = 191.25 reads 191, and 255 × 0.25
             // = 63.75 reads 63.
             return Spawn::create({FadeTo::create(1.0f, 0.0f), MoveBy::create(0.5f, Vec2(10, 0))});
         },
         Probe::Opacity,
         {0.25f, 0.5f, 0.25f},
         {191, 63, 0},
         3},
        {"SpawnLastsAsLongAsLongestPart",
         noPreparation,
         [] {
             // The longest part is itself a sequence. The fade ends at 0.5 s, just as the delay
             // does, and the move still needs the second half.
             return Spawn::create({FadeTo::create(0.5f, 0.0f),
                                   Sequence::create({DelayTime::create(0.5f), MoveBy::create(0.5f, Vec2(10, 0))})});
         },
         Probe::X,
         {0.5f, 0.25f, 0.25f},
         {0, 5, 10},
         3},
        {"EasedMoveOvershootsAndEndsExactly",
         noPreparation,
         [] { return EaseBackOut::create(MoveTo::create(1.0f, Vec2(0, 100))); },
         Probe::Y,
         {0.25f, 0.25f, 0.5f},
         {81.740969f, 108.76975f, 100},
         3},
    };
}

// Shows the row's name in failure messages instead of the bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ActionTiming : public ActionFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, ValuesAfterEachStep)
{
    const TimingCase& c = GetParam();
    // Comes before runAction, so the starting values are in place when the action first reads
    // them.
    c.prepare(node_);
    node_->runAction(c.make());
    // Both lists are indexed together below, so a row of unequal lengths must stop here.
    ASSERT_EQ(c.dts.size(), c.expected.size());
    for (size_t i = 0; i < c.dts.size(); ++i) {
        step(c.dts[i]);
        SCOPED_TRACE("after step " + std::to_string(i + 1));
        // Rounding is tolerated on the way, but a finished action must leave the exact end value,
        // without a remainder from interpolation.
        if (i + 1 == c.dts.size())
            EXPECT_EQ(probe(node_, c.what), c.expected[i]);
        else
            EXPECT_FLOAT_EQ(probe(node_, c.what), c.expected[i]);
        // With doneAfter 2, one action is running after the first step and none after the second.
        EXPECT_EQ(node_->getNumberOfRunningActions(), i + 1 < c.doneAfter ? 1u : 0u);
    }
}

// A copy taken from an action that has already started runs like a fresh one.
TEST_P(ActionTiming, CopyOfStartedActionRunsAfresh)
{
    const TimingCase& c = GetParam();
    Node* other = Node::create();
    other->onEnter();
    Action* original = other->runAction(c.make());
    // Long enough to start every row's original; in rows of zero length it has already finished
    // before it is cloned.
    step(0.05f);
    c.prepare(node_);
    node_->runAction(original->clone());
    for (float dt : c.dts)
        step(dt);
    // Only the end is compared, exactly. Progress carried over from the original would show as a
    // wrong start value or end too early or late.
    EXPECT_EQ(probe(node_, c.what), c.expected.back());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    other->onExit();
    other->cleanup();
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionTiming, ::testing::ValuesIn(timingCases()),
                         [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

using ActionOrder = ActionFixture;

TEST_F(ActionOrder, InstantPartsAtABoundaryRunInThatStepInOrder)
{
    std::vector<std::string> log;
    auto record = [&](const char* what) {
        // Each entry joins the label to the whole-number x at that moment, so the log shows both
        // the order and how far the move had come. The label is captured by value, as it is a
        // parameter that is gone when the callback runs.
        return CallFunc::create([&, what] { log.push_back(what + std::to_string(int(node_->getPositionX()))); });
    };
    node_->runAction(Sequence::create({record("a"), MoveBy::create(0.5f, Vec2(100, 0)), record("b"), Hide::create(),
                                       record("c"), MoveBy::create(0.5f, Vec2(100, 0)), record("d")}));
    step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    // At 0.75 s the first move has ended. Both callbacks must see x at exactly 100, before the
    // leftover 0.25 s takes the second move on to 150.
    step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b100", "c100"}));
    EXPECT_FALSE(node_->isVisible());
    EXPECT_FLOAT_EQ(node_->getPositionX(), 150.0f);
    step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b100", "c100", "d200"}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

// 60 steps of 1/60 s sum to a little over 1 s, 50 steps of 1/50 s to a little under it.
TEST_F(ActionOrder, TenStepRockingEndsExactlyAfterOneSecondOfFrames)
{
    for (int fps : {60, 50}) {
        SCOPED_TRACE(fps);
        // The previous round leaves the scale at 0.8, so it is put back before the next frame
        // rate.
        node_->setScale(1.0f);
        std::vector<FiniteTimeAction*> parts;
        // Nine parts swing between 0.9 × 0.7 and 0.7 × 0.9, and the tenth settles at 0.8, for 1 s
        // in total.
        for (int i = 0; i < 9; ++i)
            parts.push_back(ScaleTo::create(0.1f, i % 2 ? 0.7f : 0.9f, i % 2 ? 0.9f : 0.7f));
        parts.push_back(ScaleTo::create(0.1f, 0.8f, 0.8f));
        node_->runAction(Sequence::create(parts));
        // One frame before the end the sequence must still be running. The final frame has to
        // finish it even where the rounded sum falls just short of 1 s.
        for (int i = 0; i < fps - 1; ++i)
            step(1.0f / static_cast<float>(fps));
        EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
        step(1.0f / static_cast<float>(fps));
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node_->getScaleX(), 0.8f);
        EXPECT_EQ(node_->getScaleY(), 0.8f);
    }
}

TEST_F(ActionOrder, SequenceOfInstantsRunsWhollyInFirstStep)
{
    int calls = 0;
    // Hidden first, so that the effect of Show can be seen.
    node_->setVisible(false);
    node_->runAction(Sequence::create({Show::create(), CallFunc::create([&] { ++calls; }), DelayTime::create(-1.0f),
                                       CallFunc::create([&] { ++calls; })}));
    // All four parts have no length, the negative delay included, so even a short step reaches the
    // last callback.
    step(0.016f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(node_->isVisible());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionOrder, RepeatForeverPassesLeftoverIntoNextRound)
{
    int rounds = 0;
    node_->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++rounds; })})));
    // Two rounds take 1.0 s and move 20; the remaining 0.25 s is half of the third round and adds
    // 5. Dropping the leftover at a round's end would leave x behind.
    step(1.25f);
    EXPECT_EQ(rounds, 2);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 25.0f);
    step(0.25f);
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 30.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionOrder, RepeatForeverOfInstantRunsOncePerStep)
{
    int calls = 0;
    // The body uses up no time, so running rounds until the step's time is spent would never end.
    // One round per step is the rule here.
    node_->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++calls; })})));
    steps({0.1f, 0.1f, 0.1f});
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionOrder, RepeatRestartsCallbacksEachRound)
{
    int calls = 0;
    node_->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 5));
    // Two whole rounds of 0.1 s fit into 0.25 s.
    step(0.25f);
    EXPECT_EQ(calls, 2);
    // This step would have room for many more rounds, but the count stops at five.
    step(1.0f);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

} // namespace
