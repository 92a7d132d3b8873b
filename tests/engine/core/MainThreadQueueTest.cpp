/*
 * Checks the order in which posted callbacks run, first with nested posts on one thread and then
 * with several threads posting during drains.
 */
#include "engine/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueueTest, RunsInPostingOrderAndDefersPostsMadeWhileDraining)
{
    engine::MainThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] {
        ran.push_back(1);
        queue.post([&] { ran.push_back(3); });
    });
    queue.post([&] { ran.push_back(2); });
    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // The nested post waits for the next drain, so a callback that keeps posting cannot trap a
    // drain in a loop.
    EXPECT_EQ(queue.size(), 1u);
    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueueTest, PostsFromOtherThreadsKeepEachThreadsOrder)
{
    engine::MainThreadQueue queue;
    constexpr int kThreads = 4, kPerThread = 500;
    // Only the draining thread writes here, so no lock is needed.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                queue.post([&seen, t, i] { seen[t].push_back(i); });
        });
    // Drains race with the posts on purpose.
    for (int i = 0; i < 100; ++i)
        queue.drain();
    for (auto& thread : threads)
        thread.join();
    // Runs what was posted after the last racing drain, once no thread can add more.
    queue.drain();
    for (const auto& values : seen) {
        ASSERT_EQ(values.size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i)
            EXPECT_EQ(values[i], i);
    }
}

} // namespace
