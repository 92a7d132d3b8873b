#include "src/foundation/DeferredCallQueue.h"
#include "src/gameui/FlyPowerUpIconHost.h"
#include "src/gameui/FlyPowerUpIconManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/sprites/Sprite.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A host as the promotion scene and the leaderboard dialog are: its own node for the icons and
// its own queue, ticked with each frame.
class RecordingHost : public FlyPowerUpIconHost {
public:
    explicit RecordingHost(engine::Node* node) : node_(node) {}

    void addFlyIcon(engine::Node* icon) override
    {
        node_->addChild(icon, 12);
        icons_.push_back(static_cast<engine::Sprite*>(icon));
    }
    void runInFuture(std::function<void()> callback, float delay) override
    {
        queue_.runInFuture(std::move(callback), delay);
    }

    DeferredCallQueue queue_;
    std::vector<engine::Sprite*> icons_;

private:
    engine::Node* node_;
};

class FlyPowerUpIconManagerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kWidth = 540.0f;

    void SetUp() override
    {
        engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
        files->setWritablePath(directory_.path());
        files->setSearchPaths({std::string(QUILLORA_ASSET_DIR) + "/"});
        engine::GLView::sharedOpenGLView()->setFrameSize(kWidth, 960);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->stepFrame(kFrame);
        host_ = std::make_unique<RecordingHost>(scene);
    }

    void TearDown() override
    {
        host_.reset();
        director()->end();
        director()->getScheduler()->unscheduleAll();
        engine::AutoreleasePool::current().drain();
        director()->setOpenGLView(nullptr);
    }

    static engine::Director* director() { return engine::Director::sharedDirector(); }

    // Frames of the director (the icons' actions) and of the host's queue together.
    void frames(float seconds)
    {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            director()->stepFrame(kFrame);
            host_->queue_.tickQueuedFunctions(kFrame);
        }
    }

    TemporaryDirectory directory_;
    std::unique_ptr<RecordingHost> host_;
};

} // namespace

TEST_F(FlyPowerUpIconManagerTest, BothIconsGoHiddenIntoTheHostsNode)
{
    FlyPowerUpIconManager icons(host_.get());
    ASSERT_EQ(host_->icons_.size(), 2u);
    for (engine::Sprite* icon : host_->icons_) {
        EXPECT_FALSE(icon->isVisible());
        EXPECT_EQ(icon->getZOrder(), 12);
    }
}

// A flight across the whole window takes 1 s plus the 0.2 s fade, growing to 1.2 times the
// larger scale halfway and ending at the target scale.
TEST_F(FlyPowerUpIconManagerTest, FlightGrowsHalfwayAndEndsAtTheTargetOnTheHostsQueue)
{
    FlyPowerUpIconManager icons(host_.get());
    int arrivals = 0;
    icons.setCallbackWhenIconReachTarget([&arrivals] { ++arrivals; });
    icons.flyTargetIcon({0.0f, 300.0f}, {kWidth, 300.0f}, 0.5f, 1.0f);
    engine::Sprite* target = host_->icons_[1];
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(host_->queue_.pendingCount(), 1u);

    frames(0.5f);
    EXPECT_NEAR(target->getScale(), 1.2f, 0.02f);
    frames(0.5f);
    EXPECT_NEAR(target->getScale(), 1.0f, 0.02f);
    EXPECT_NEAR(target->getPosition().x, kWidth, 1.0f);
    EXPECT_EQ(arrivals, 0) << "the fade still runs";
    frames(0.2f + kFrame);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(target->isVisible());
}

// The callback in place when a flight ends is the one that runs; a second flight of the same
// icon restarts it and both arrivals still come, each at its own time.
TEST_F(FlyPowerUpIconManagerTest, TheCallbackInPlaceAtArrivalRunsAndARestartKeepsBothArrivals)
{
    FlyPowerUpIconManager icons(host_.get());
    std::vector<int> arrivals;
    icons.setCallbackWhenIconReachTarget([&arrivals] { arrivals.push_back(1); });
    icons.flyLollipopIcon({100.0f, 100.0f}, {100.0f, 100.0f}, 1.0f, 1.0f);
    icons.setCallbackWhenIconReachTarget([&arrivals] { arrivals.push_back(2); });
    frames(0.1f);
    icons.flyLollipopIcon({0.0f, 100.0f}, {kWidth / 2.0f, 100.0f}, 1.0f, 1.0f);
    frames(0.15f);
    EXPECT_EQ(arrivals, std::vector<int>{2}) << "the first flight ends 0.2 s after its start";
    frames(0.6f);
    EXPECT_EQ(arrivals, (std::vector<int>{2, 2}));
}
