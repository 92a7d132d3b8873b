/*
 * Drives a scheduler by hand with fixed time steps and checks which callbacks fire, in what order
 * and with how much elapsed time. The first tests use a local Scheduler with bare Ref targets, and
 * the log or a counter records the firings. Per-frame updates and keyed selectors live side by
 * side, with updates going first in a frame. The node tests at the end go through the engine
 * fixture's step instead, because a node's schedules depend on onEnter, onExit and cleanup.
 */
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Scheduler;

namespace {

struct Target : engine::Ref {};

class SchedulerTest : public ::testing::Test {
protected:
    Scheduler scheduler;
    Target a, b, c;
    std::vector<std::string> log;
    Scheduler::Callback note(const std::string& name)
    {
        return [this, name](float) { log.push_back(name); };
    }
    void every(Target* t, const std::string& key)
    {
        // An interval of 0 fires on each update, so one step is enough to see the callback in the
        // log.
        scheduler.schedule(note(key), t, key, 0, Scheduler::kRepeatForever, 0, false);
    }
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInsertionBeforeKeyedSelectors)
{
    every(&a, "timer-a");
    // Lower numbers run first, so -1 precedes both 5s, and the tie between a and c falls back to
    // insertion order. timer-a still comes after them although it was scheduled first.
    scheduler.scheduleUpdate(&a, 5, false, note("update-a5"));
    scheduler.scheduleUpdate(&b, -1, false, note("update-b-1"));
    scheduler.scheduleUpdate(&c, 5, false, note("update-c5"));
    every(&b, "timer-b");
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"update-b-1", "update-a5", "update-c5", "timer-a", "timer-b"}));
}

TEST_F(SchedulerTest, UnschedulingInsideACallbackIsSafeAndImmediate)
{
    // a unschedules itself and the later b; c must still run, b never again.
    scheduler.schedule(
        [&](float) {
            log.push_back("a");
            scheduler.unschedule("a", &a);
            scheduler.unschedule("b", &b);
        },
        &a, "a", 0, Scheduler::kRepeatForever, 0, false);
    every(&b, "b");
    every(&c, "c");
    // Registered last but logged first, since updates precede keyed selectors. It removes itself
    // while it runs, so "u" appears once over two frames.
    scheduler.scheduleUpdate(&a, 0, false, [&](float) {
        log.push_back("u");
        scheduler.unscheduleUpdate(&a);
    });
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"u", "a", "c", "c"}));
    EXPECT_FALSE(scheduler.isScheduled("a", &a));
}

TEST_F(SchedulerTest, AdditionsDuringAWalkFirstRunNextFrame)
{
    // A repeat of 0 means a single firing, so "a" is missing from the second frame. Both additions
    // wait for that frame, even update-c with its early priority.
    scheduler.schedule(
        [&](float) {
            log.push_back("a");
            every(&b, "b");
            scheduler.scheduleUpdate(&c, -10, false, note("update-c"));
        },
        &a, "a", 0, 0, 0, false);
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "update-c", "b"}));
}

TEST_F(SchedulerTest, RescheduleFromInsideItsOwnCallback)
{
    int fired = 0;
    Scheduler::Callback self;
    // The lambda captures self by reference so that it can schedule itself again, which means self
    // has to outlive the updates below.
    self = [&](float) {
        ++fired;
        // Removing the key first makes the next call a fresh timer starting from zero. Each firing
        // then needs two steps of 0.1 to reach 0.2, so six steps give three firings.
        scheduler.unschedule("spark", &a);
        scheduler.schedule(self, &a, "spark", 0.2f, Scheduler::kRepeatForever, 0, false);
    };
    scheduler.schedule(self, &a, "spark", 0.2f, Scheduler::kRepeatForever, 0, false);
    for (int i = 0; i < 6; ++i)
        scheduler.update(0.1f);
    EXPECT_EQ(fired, 3);
}

struct IntervalCase {
    float interval;
    unsigned repeat;
    float delay;
    std::vector<float> steps;
    std::vector<float> expectedFirings; // the elapsed time each firing received
};

class SchedulerIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

// The accumulated time goes back to zero after a firing instead of keeping the remainder. With an
// interval of 0.25, three steps of 0.1 fire with 0.3, the step of 1.0 fires once with 1.0, and the
// last 0.1 is not enough. With a delay of 0.2, the first firing comes when the delay ends and the
// interval counts from there.
TEST_P(SchedulerIntervalTest, FiresAtMostOncePerFrameWithTheAccumulatedTime)
{
    const IntervalCase& c = GetParam();
    Scheduler scheduler;
    Target target;
    std::vector<float> fired;
    scheduler.schedule([&](float elapsed) { fired.push_back(elapsed); }, &target, "k", c.interval, c.repeat, c.delay,
                       false);
    for (float dt : c.steps)
        scheduler.update(dt);
    // This must stop the test on a mismatch, because the loop indexes both vectors with the same
    // i.
    ASSERT_EQ(fired.size(), c.expectedFirings.size());
    for (size_t i = 0; i < fired.size(); ++i)
        EXPECT_NEAR(fired[i], c.expectedFirings[i], 1e-5) << "firing " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerIntervalTest,
    ::testing::Values(
        // every frame gets that frame's dt
        IntervalCase{0, Scheduler::kRepeatForever, 0, {0.1f, 0.2f}, {0.1f, 0.2f}},
        // no catch-up: one long frame fires once with all of it
        IntervalCase{0.25f, Scheduler::kRepeatForever, 0, {0.1f, 0.1f, 0.1f, 1.0f, 0.1f}, {0.3f, 1.0f}},
        // repeat 2 = three firings in all
        IntervalCase{0.1f, 2, 0, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}},
        // the delay comes first, then the interval
        IntervalCase{0.5f, Scheduler::kRepeatForever, 0.2f, {0.1f, 0.1f, 0.3f, 0.2f}, {0.2f, 0.5f}},
        // a one-shot after a delay
        IntervalCase{0, 0, 0.3f, {0.1f, 0.1f, 0.1f, 0.1f}, {0.3f}}));

TEST_F(SchedulerTest, PausedTargetsHoldTheirTime)
{
    std::vector<float> fired;
    // The last argument starts the timer paused, so the first 0.2 brings no firing. After the
    // resume, 0.2 + 0.2 = 0.4 passes the interval of 0.3 once.
    scheduler.schedule([&](float e) { fired.push_back(e); }, &a, "k", 0.3f, Scheduler::kRepeatForever, 0, true);
    scheduler.update(0.2f);
    EXPECT_TRUE(scheduler.isTargetPaused(&a));
    scheduler.resumeTarget(&a);
    scheduler.update(0.2f);
    scheduler.update(0.2f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 0.4f, 1e-6);
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyUpdatesItsInterval)
{
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &a, "k", 1.0f, Scheduler::kRepeatForever, 0, false);
    // Only the new interval is taken over and the new callback is discarded; had it replaced the
    // old one, fired would be 100 instead of 1.
    scheduler.schedule([&](float) { fired += 100; }, &a, "k", 0.1f, Scheduler::kRepeatForever, 0, false);
    scheduler.update(0.1f);
    EXPECT_EQ(fired, 1);
}

using NodeSchedulingTest = EngineFixture;

TEST_F(NodeSchedulingTest, SchedulesOfANodeWaitForOnEnterAndStopAtCleanup)
{
    struct Ticker : engine::Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    engine::AutoreleasePool pool;
    auto* node = engine::createAutoreleased<Ticker>();
    int ticks = 0;
    // Both schedules are made before onEnter, so they are kept but do not run in the first step.
    node->scheduleUpdate();
    node->schedule([&](float) { ++ticks; }, "tick");
    step();
    EXPECT_EQ(node->updates + ticks, 0);
    node->onEnter();
    step();
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(ticks, 1);
    node->onExit();
    step();
    EXPECT_EQ(ticks, 1);
    node->onEnter();
    // The node is running again here, so it is the cleanup and not a pause that keeps ticks at 1.
    node->cleanup();
    step();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(node->isScheduled("tick"));
    node->onExit();
}

TEST_F(NodeSchedulingTest, ANodeMayRemoveAndFreeItselfFromItsOwnUpdate)
{
    struct Leaving : engine::Node {
        bool* destroyed = nullptr;
        ~Leaving() override { *destroyed = true; }
        void update(float) override
        {
            removeFromParent();
            // Still alive here: the scheduler holds it through the call.
            setTag(7);
        }
    };
    bool destroyed = false;
    engine::Node* parent = engine::Node::create();
    parent->retain();
    auto* child = new Leaving();
    child->destroyed = &destroyed;
    parent->addChild(child);
    // The parent now holds the only reference, so removeFromParent inside update gives up the last
    // one the test knows of.
    child->release();
    parent->onEnter();
    child->scheduleUpdate();
    step();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->onExit();
    parent->release();
}

} // namespace
