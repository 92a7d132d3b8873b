/*
 * Checks when DeferredCallQueue runs its callables and when it frees them. runInFuture() stores a
 * callable with a delay, and each tickQueuedFunctions() takes its step off the delays and runs
 * what is due, going through the entries in the order they were added. Nothing runs outside a
 * tick.
 */
#include "src/foundation/DeferredCallQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(DeferredCallQueue, EntriesRunWhenTheirDelayIsUsedUp)
{
    DeferredCallQueue queue;
    std::string order;
    queue.runInFuture([&] { order += "a"; }, 0.3f);
    queue.runInFuture([&] { order += "b"; }, 0.2f);
    // After this step "a" has 0.05 left while "b" is 0.05 overdue, so "b" runs first although it
    // was added later.
    queue.tickQueuedFunctions(0.25f);
    EXPECT_EQ(order, "b");
    queue.tickQueuedFunctions(0.25f);
    EXPECT_EQ(order, "ba");
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(DeferredCallQueue, DueEntriesRunInInsertionOrder)
{
    DeferredCallQueue queue;
    std::string order;
    queue.runInFuture([&] { order += "1"; }, 0.1f);
    queue.runInFuture([&] { order += "2"; }, 0.0f);
    queue.runInFuture([&] { order += "3"; }, 0.05f);
    queue.runInFuture([&] { order += "x"; }, 0.5f);
    // The order follows insertion and not delay: "1" is due exactly at 0.1 and still runs before
    // "2", whose delay was zero.
    queue.tickQueuedFunctions(0.1f);
    EXPECT_EQ(order, "123");
    EXPECT_EQ(queue.pendingCount(), 1u);
}

TEST(DeferredCallQueue, AnEntryAppendedByACallbackIsReachedInTheSamePass)
{
    DeferredCallQueue queue;
    std::string order;
    queue.runInFuture(
        [&] {
            order += "a";
            queue.runInFuture([&] { order += "now"; }, 0.0f);
            queue.runInFuture([&] { order += "dt"; }, 0.1f);
            queue.runInFuture([&] { order += "later"; }, 0.2f);
        },
        0.0f);
    queue.runInFuture([&] { order += "b"; }, 0.0f);
    // The pass also takes its step off entries appended during it: "dt" drops from 0.1 to 0 and
    // runs now, while "later" keeps 0.1 for the next tick. All of them come after "b", which was
    // added earlier.
    queue.tickQueuedFunctions(0.1f);
    EXPECT_EQ(order, "abnowdt");
    queue.tickQueuedFunctions(0.1f);
    EXPECT_EQ(order, "abnowdtlater");
}

TEST(DeferredCallQueue, AZeroDelayEntryFromOutsideWaitsForTheNextTick)
{
    DeferredCallQueue queue;
    int runs = 0;
    queue.runInFuture([&] { ++runs; }, 0.0f);
    EXPECT_EQ(runs, 0);
    queue.tickQueuedFunctions(0.0f);
    EXPECT_EQ(runs, 1);
}

TEST(DeferredCallQueue, SumsOfSmallStepsReachTheDelay)
{
    DeferredCallQueue queue;
    int ranAtTick = -1;
    queue.runInFuture([&] { ranAtTick = 0; }, 0.5f);
    // The limit of 40 ends the loop if the entry never runs. The callable writes 0, which is then
    // replaced by the tick's number.
    for (int tick = 1; tick <= 40 && ranAtTick < 0; ++tick) {
        queue.tickQueuedFunctions(1.0f / 60.0f);
        if (ranAtTick == 0) {
            ranAtTick = tick;
        }
    }
    // 30 frames of 1/60 s sum to 0.5 within float rounding; the entry runs at 30 or 31.
    EXPECT_GE(ranAtTick, 30);
    EXPECT_LE(ranAtTick, 31);
}

TEST(DeferredCallQueue, DestructionFreesPendingCallbacksWithoutCallingThem)
{
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bool called = false;
    {
        DeferredCallQueue queue;
        queue.runInFuture([token, &called] { called = true; }, 1.0f);
        // The queued callable now holds the last reference, so watch expires exactly when the
        // queue destroys it.
        token.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(called);
}

TEST(DeferredCallQueue, ACallbackIsDestroyedAfterItRuns)
{
    DeferredCallQueue queue;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    queue.runInFuture([token] {}, 0.0f);
    token.reset();
    queue.tickQueuedFunctions(0.0f);
    // The queue is still alive here, so the callable was freed by the tick and not by the queue's
    // destructor.
    EXPECT_TRUE(watch.expired());
}

} // namespace
