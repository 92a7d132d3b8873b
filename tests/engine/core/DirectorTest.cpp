/*
 * Drives the shared director frame by frame and compares the order of events with a log. Scenes
 * made by the fixture write a line for each lifecycle hook and for their destruction, so one
 * vector shows entering, leaving and release in sequence. Requests to replace a scene take effect
 * inside a later step, after that frame's ticks, which is why many tests step once before they
 * look. Logs are cleared between phases to keep each expectation to the steps just made.
 */
#include "engine/actions/MoveBy.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RenderBackend.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Scene;
using engine::TransitionFade;

namespace {

using Log = std::vector<std::string>;

// Each hook logs before it calls the base class, so a scene's line comes ahead of whatever the
// base sets off. The log is not owned and has to outlive the scene, whose destructor writes to it
// too.
struct LoggedScene : Scene {
    LoggedScene(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    ~LoggedScene() override { log_->push_back(name_ + ".destroyed"); }
    void onEnter() override
    {
        log_->push_back(name_ + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        log_->push_back(name_ + ".finish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        log_->push_back(name_ + ".exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override
    {
        log_->push_back(name_ + ".exit");
        Scene::onExit();
    }
    Log* log_;
    std::string name_;
};

class DirectorTest : public EngineFixture {
protected:
    // The scene is autoreleased, so one that nobody retains is destroyed when the frame's pool
    // drains.
    Scene* scene(const std::string& name)
    {
        auto* s = new LoggedScene(&log, name);
        s->autorelease();
        return s;
    }
    // TearDown ends the director before this member is destroyed, so scenes released there can
    // still write their last lines.
    Log log;
};

TEST_F(DirectorTest, FirstSceneEntersAtOnceWithTheFinishHook)
{
    director()->runWithScene(scene("a"));
    EXPECT_EQ(log, (Log{"a.enter", "a.finish"}));
    EXPECT_TRUE(director()->getRunningScene()->isRunning());
}

TEST_F(DirectorTest, ReplacementWaitsForTheFrameAndTheOldSceneIsGoneBeforeTheNewEnters)
{
    director()->runWithScene(scene("a"));
    // Finishes a frame first, so that the log afterwards holds only the replacement.
    step();
    log.clear();
    director()->replaceScene(scene("b"));
    director()->replaceScene(scene("c"));
    EXPECT_TRUE(log.empty());
    step();
    // b lost to c and is freed with the frame's pool.
    EXPECT_EQ(log, (Log{"a.exitStart", "a.exit", "a.destroyed", "c.enter", "c.finish", "b.destroyed"}));
}

TEST_F(DirectorTest, AFadeEntersTheNewSceneAtItsStartAndReleasesTheOldInItsMiddle)
{
    Scene* a = scene("a");
    director()->runWithScene(a);
    int oldTicks = 0;
    a->schedule([&](float) { ++oldTicks; }, "tick");
    // The old scene ticks in this frame, while the frame that starts the fade still lies ahead.
    step(0.1f);
    log.clear();

    director()->replaceScene(TransitionFade::create(0.5f, scene("b"), engine::Color3B(0, 0, 0)));
    step(0.1f);
    // The old scene has begun to leave but has not exited, since the fade still draws it.
    EXPECT_EQ(log, (Log{"a.exitStart", "b.enter"}));
    auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getShownScene(), a);
    // Read after the frame that began the fade, as the old scene may still tick in that frame
    // before the change.
    const int ticksAtStart = oldTicks;
    log.clear();
    // Progress goes to 0.2 and 0.4, still in the first half, where the old scene is shown but
    // frozen.
    for (int i = 0; i < 2; ++i)
        step(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(oldTicks, ticksAtStart);
    // Once only the new scene shows, the old one is gone.
    step(0.1f);
    // Progress is 0.6, past the middle.
    EXPECT_EQ(log, (Log{"a.exit", "a.destroyed"}));
    EXPECT_EQ(fade->getShownScene(), fade->getInScene());
    EXPECT_EQ(fade->getOutScene(), nullptr);
    log.clear();
    step(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_NEAR(fade->getProgress(), 0.8f, 1e-5);
    // The cover clears over the second half: at 0.8 there is 0.2 / 0.5 = 0.4 of it left, and 255 *
    // 0.4 = 102.
    EXPECT_EQ(fade->getOverlayOpacity(), 102);
    step(0.1f);
    // The new scene gets only its finish hook; it entered when the fade began and must not enter
    // again.
    EXPECT_EQ(log, (Log{"b.finish"}));
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(static_cast<LoggedScene*>(director()->getRunningScene())->name_, "b");
}

TEST_F(DirectorTest, ARequestDuringAFadeWaitsForItsEndAndTheLastWins)
{
    director()->runWithScene(scene("a"));
    director()->replaceScene(TransitionFade::create(0.2f, scene("b")));
    step(0.1f);
    director()->replaceScene(scene("c"));
    director()->replaceScene(scene("d"));
    // The first step only began the fade, so this one brings it to 0.1 / 0.2, half way, and both
    // requests stay pending.
    step(0.1f);
    EXPECT_TRUE(director()->isInTransition());
    log.clear();
    step(0.1f);
    // The fade's end and the waiting replacement fall in one frame, and c never enters.
    EXPECT_EQ(log, (Log{"b.finish", "b.exitStart", "b.exit", "b.destroyed", "d.enter", "d.finish"}));
}

TEST_F(DirectorTest, ActionsWaitForTheSceneToEnterAndFreezeOnTheLeavingScene)
{
    Scene* a = scene("a");
    // The steps below drain the pool before the director holds the scene, so the test keeps its
    // own reference until runWithScene.
    a->retain();
    engine::Node* mover = engine::Node::create();
    a->addChild(mover);
    mover->runAction(engine::MoveBy::create(1.0f, engine::Vec2(10, 0)));
    step(0.1f);
    EXPECT_EQ(mover->getPositionX(), 0.0f);
    director()->runWithScene(a);
    a->release();
    step(0.1f);
    // A tenth of a second of a 10 point move that takes one second.
    EXPECT_NEAR(mover->getPositionX(), 1.0f, 1e-5);
    director()->replaceScene(TransitionFade::create(1.0f, scene("b")));
    step(0.1f);
    const float atFadeStart = mover->getPositionX();
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(mover->getPositionX(), atFadeStart);
}

TEST_F(DirectorTest, TheIncomingSceneRunsDuringTheFade)
{
    director()->runWithScene(scene("a"));
    Scene* b = scene("b");
    int ticks = 0;
    b->schedule([&](float) { ++ticks; }, "tick");
    director()->replaceScene(TransitionFade::create(1.0f, b));
    step(0.1f);
    step(0.1f);
    step(0.1f);
    // The first step ticks before it makes the change, so b misses that frame and ticks in the two
    // after it.
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, PauseStopsTicksAndResumeStartsWithAZeroFrame)
{
    director()->runWithScene(scene("a"));
    std::vector<float> ticks;
    director()->getRunningScene()->schedule([&](float dt) { ticks.push_back(dt); }, "tick");
    director()->pause();
    director()->drawFrame(0.1f);
    director()->resume();
    director()->drawFrame(0.1f);
    director()->drawFrame(5.0f);
    // The paused frame gives no tick, the first after the resume gives 0, and the 5 second frame
    // is cut to 0.25.
    EXPECT_EQ(ticks, (std::vector<float>{0.0f, 0.25f}));
}

TEST_F(DirectorTest, AStoppedAnimationStillDrainsTheMainThreadQueue)
{
    director()->runWithScene(scene("a"));
    int ticks = 0, calls = 0;
    director()->getRunningScene()->schedule([&](float) { ++ticks; }, "tick");
    director()->stopAnimation();
    director()->getMainThreadQueue()->post([&] { ++calls; });
    director()->replaceScene(scene("b"));
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ticks, 0);
    // Without animation the queue still runs, but ticks and the scene change wait for
    // startAnimation.
    EXPECT_TRUE(director()->hasPendingScene());
    director()->startAnimation();
    step();
    EXPECT_FALSE(director()->hasPendingScene());
}

TEST_F(DirectorTest, TheFrameRunsQueueThenTicksThenSceneChangeThenDrawThenPool)
{
    struct Backend : engine::RenderBackend {
        Log* log;
        void drawScene(Scene* s) override
        {
            // The cast holds because only LoggedScene objects are drawn here; a fade would break
            // it.
            log->push_back("draw " + static_cast<LoggedScene*>(s)->name_);
            engine::Director::sharedDirector()->addDrawCalls(3);
        }
        void setGLDefaultValues() override {}
    } backend;
    backend.log = &log;
    director()->setRenderBackend(&backend);
    director()->runWithScene(scene("a"));
    step();
    director()->getRunningScene()->scheduleOnce(
        [&](float) {
            log.push_back("tick");
            director()->replaceScene(scene("b"));
        },
        "once", 0);
    director()->getMainThreadQueue()->post([&] {
        log.push_back("queue");
        // Posted while the queue is draining, so it runs in the next frame.
        director()->getMainThreadQueue()->post([&] { log.push_back("queue next frame"); });
    });
    log.clear();
    // The second argument asks for drawing; step() leaves it out, so the later frame draws
    // nothing.
    director()->stepFrame(0.1f, true);
    EXPECT_EQ(log, (Log{"queue", "tick", "a.exitStart", "a.exit", "a.destroyed", "b.enter", "b.finish", "draw b"}));
    EXPECT_EQ(director()->getDrawCalls(), 3u);
    log.clear();
    step();
    EXPECT_EQ(log, (Log{"queue next frame"}));
    // The count starts again from zero in each frame.
    EXPECT_EQ(director()->getDrawCalls(), 0u);
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame)
{
    director()->runWithScene(scene("a"));
    bool destroyed = false;
    struct Tracked : engine::Node {
        bool* flag;
        ~Tracked() override { *flag = true; }
    };
    director()->getMainThreadQueue()->post([&] {
        auto* node = new Tracked();
        node->flag = &destroyed;
        node->autorelease();
    });
    // Ticks run after the queue in the same frame, so this sees the node while only the pool holds
    // it.
    director()->getRunningScene()->schedule([&](float) { EXPECT_FALSE(destroyed); }, "check");
    step();
    EXPECT_TRUE(destroyed);
}

TEST_F(DirectorTest, MetricsComeFromTheView)
{
    engine::GLView::sharedOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(director()->getWinSize(), engine::Size(640, 960));
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(640, 960));
    EXPECT_EQ(director()->getVisibleOrigin(), engine::Vec2());
    engine::GLView::sharedOpenGLView()->setFrameSize(300, 500);
    EXPECT_EQ(director()->getWinSizeInPixels(), engine::Size(300, 500));
    EXPECT_EQ(director()->getContentScaleFactor(), 1.0f);
    director()->setOpenGLView(nullptr);
    // With no view the director reports a zero size.
    EXPECT_EQ(director()->getWinSize(), engine::Size());
}

} // namespace
