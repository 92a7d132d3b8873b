/*
 * Drives the promotion scene's queue of delayed calls through the director's frames and checks
 * when queued calls run, in what order, and that leaving the scene discards them. SetUp runs the
 * launch scene and takes its first child, which holds the queue; TearDown ends the director and
 * drains the pool.
 */
#include "app/GameShellFixture.h"

#include "src/monetisation/SalesPromotionScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/GLView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The scene's queue runs from its own per-frame tick: frames go through the engine's director.
class SalesPromotionSceneQueueTest : public GameShellFixture {
protected:
    void SetUp() override
    {
        GameShellFixture::SetUp();
        // The window's size, as every scene here sees it (the screen adapter keeps the first).
        engine::GLView::sharedOpenGLView()->setFrameSize(540, 960);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
        engine::Scene* scene = SalesPromotionScene::sceneAtLaunchUp();
        director()->runWithScene(scene);
        director()->stepFrame(0.0f);
        promotion_ = static_cast<SalesPromotionScene*>(scene->getChildren().front());
    }
    void TearDown() override
    {
        director()->end();
        engine::AutoreleasePool::current().drain();
        GameShellFixture::TearDown();
    }

    SalesPromotionScene* promotion_ = nullptr;
};

} // namespace

TEST_F(SalesPromotionSceneQueueTest, EntriesRunWhenTheFramesReachTheirDelayInTheOrderAdded)
{
    std::vector<std::string> order;
    promotion_->runInFuture([&order] { order.push_back("0.5"); }, 0.5f);
    promotion_->runInFuture(
        [this, &order] {
            order.push_back("0.25");
            promotion_->runInFuture([&order] { order.push_back("chained"); }, 0.0f);
        },
        0.25f);
    promotion_->runInFuture([&order] { order.push_back("negative"); }, -1.0f);
    // One walk in adding order: 0.5 is not due, 0.25 runs and appends a call with no delay,
    // negative is due at once, and the appended call comes last.
    director()->stepFrame(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"0.25", "negative", "chained"}))
        << "a call queued by a running one is reached in the same walk";
    director()->stepFrame(0.125f);
    EXPECT_EQ(order.size(), 3u);
    director()->stepFrame(0.125f);
    EXPECT_EQ(order.back(), "0.5");
}

TEST_F(SalesPromotionSceneQueueTest, LeavingTheSceneDropsPendingCallsWithoutRunningThem)
{
    // The queued closure holds the second reference, so a count of 1 at the end shows that it was
    // destroyed, and 0 runs that it was not called first.
    auto runs = std::make_shared<int>(0);
    promotion_->runInFuture([runs] { ++*runs; }, 1.0f);
    director()->end();
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(*runs, 0);
    EXPECT_EQ(runs.use_count(), 1);
}
