/*
 * Checks the dialog's queue of delayed calls by passing frame times straight to tick(), with no
 * scene or director involved. A delay counts down only over frames ticked while the dialog is
 * shown, so showUp() must come before the ticks that count. Each test holds one reference to
 * dialog_, which TearDown gives back before draining the autorelease pool.
 */
#include "src/leagueui/LeaderboardDialog.h"

#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class LeaderboardDialogQueueTest : public ::testing::Test {
protected:
    void SetUp() override { dialog_ = new LeaderboardDialog(); }
    void TearDown() override
    {
        dialog_->release();
        engine::AutoreleasePool::current().drain();
    }

    LeaderboardDialog* dialog_ = nullptr;
};

} // namespace

TEST_F(LeaderboardDialogQueueTest, CallsWaitWhileTheDialogIsHidden)
{
    int runs = 0;
    dialog_->runInFuture([&runs] { ++runs; }, 0.5f);
    dialog_->tick(1.0f);
    EXPECT_EQ(runs, 0) << "hidden: nothing counts down";
    dialog_->showUp();
    dialog_->tick(0.4f);
    EXPECT_EQ(runs, 0);
    // 0.4 + 0.1 reaches the 0.5 s delay. Had the 1.0 s ticked while hidden counted, the call would
    // already have run.
    dialog_->tick(0.1f);
    EXPECT_EQ(runs, 1) << "due when the shown frames reach the delay";
    dialog_->hide();
    dialog_->runInFuture([&runs] { ++runs; }, 0.0f);
    dialog_->tick(0.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(LeaderboardDialogQueueTest, DueCallsRunInOrderAndChainedOnesInTheSameTick)
{
    dialog_->showUp();
    std::vector<std::string> order;
    dialog_->runInFuture([&order] { order.push_back("0.3"); }, 0.3f);
    dialog_->runInFuture(
        [this, &order] {
            order.push_back("0.2");
            // This entry joins the queue while tick() is running a due call, so the queue has to
            // stand being added to at that point.
            dialog_->runInFuture([&order] { order.push_back("chained"); }, 0.0f);
        },
        0.2f);
    // 0.25 passes 0.2 but not 0.3. The next tick brings the total to 0.5, and the first entry runs
    // last although it was queued first.
    dialog_->tick(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"0.2", "chained"}));
    dialog_->tick(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"0.2", "chained", "0.3"}));
}

TEST_F(LeaderboardDialogQueueTest, DestroyingTheDialogDropsPendingCalls)
{
    // The queued lambda holds a second reference, so the count falls back to 1 only when the entry
    // itself is destroyed.
    auto runs = std::make_shared<int>(0);
    dialog_->showUp();
    dialog_->runInFuture([runs] { ++*runs; }, 1.0f);
    dialog_->release();
    // TearDown releases dialog_ once more, so it must point to a live dialog again.
    dialog_ = new LeaderboardDialog();
    EXPECT_EQ(*runs, 0);
    EXPECT_EQ(runs.use_count(), 1) << "the entry was freed with the dialog";
}
