#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ManualClock.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/router/GameManager.h"
#include "src/foundation/LevelsScoreManager.h"
#include "src/foundation/UserDataManager.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>

// A fresh document directory, a fixed clock at 2017-01-01 00:00 UTC, the generated assets and a
// 320 x 480 window (or the test's `windowSize`). The game's managers are process-wide and start afresh after every test, so
// each test starts from a new player; settings are arranged before the first scene is built. What is autoreleased goes to the director's own pool, drained every frame,
// so a scene that leaves is gone at the frame's end as in the game. Touches go through the director's dispatcher, frames through stepFrame.
class MenusFixture : public ::testing::Test {
protected:
    static constexpr long long kReferenceTime = 1483228800;
    static constexpr float kWidth = 320;
    static constexpr float kHeight = 480;

    void SetUp() override
    {
        files()->setWritablePath(directory_.path());
        files()->setSearchPaths({std::string(QUILLORA_ASSET_DIR) + "/"});
        engine::Clock::setCurrent(&clock_);
        const engine::Size window = windowSize();
        engine::GLView::sharedOpenGLView()->setFrameSize(window.width, window.height);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
        if (window.width != kWidth || window.height != kHeight)
            ScreenAdapter::sharedInstance()->onScreenSizeChanged(window.width, window.height);
    }
    void TearDown() override
    {
        if (windowSize().width != kWidth || windowSize().height != kHeight)
            ScreenAdapter::sharedInstance()->onScreenSizeChanged(kWidth, kHeight);
        // A fade the test left running holds the next scene's atlases.
        GameManager::sharedInstance()->sceneTextures().releaseHeldAtlases();
        director()->end();
        director()->getScheduler()->unscheduleAll();
        engine::AutoreleasePool::root().drain();
        director()->setOpenGLView(nullptr);
        engine::Clock::setCurrent(nullptr);
    }

    // The window size the test runs at; pictures kept for the gallery use the game's, 540 x 960.
    virtual engine::Size windowSize() const { return engine::Size(kWidth, kHeight); }

    static engine::FileUtils* files() { return engine::FileUtils::sharedFileUtils(); }
    static engine::Director* director() { return engine::Director::sharedDirector(); }
    static GameManager* game() { return GameManager::sharedInstance(); }
    static UserDataManager* settings() { return UserDataManager::sharedInstance(); }
    static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }

    static void setProgress(int stars, int lastUnlockedLevel)
    {
        settings()->saveEncryptedIntValue(stars, "CFGStarCount");
        settings()->saveLastUnlockedLevelIndex(lastUnlockedLevel);
    }
    // Runs `scene` as the first scene and returns its layer of type T.
    template <typename T>
    static T* run(engine::Scene* scene)
    {
        director()->runWithScene(scene);
        return layerOf<T>(scene);
    }
    template <typename T>
    static T* layerOf(engine::Scene* scene)
    {
        return scene != nullptr && scene->getChildrenCount() > 0 ? dynamic_cast<T*>(scene->getChildren()[0]) : nullptr;
    }
    // The running scene's layer once no fade runs, or null while one does.
    template <typename T>
    static T* runningLayer()
    {
        return director()->isInTransition() ? nullptr : layerOf<T>(director()->getRunningScene());
    }
    // `seconds` of frames at 1/60 s.
    static void steps(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            director()->stepFrame(1.0f / 60.0f);
    }
    static void tap(float x, float y, int id = 0)
    {
        touches()->touchBegan(id, engine::Vec2(x, y));
        touches()->touchEnded(id, engine::Vec2(x, y));
    }

    TemporaryDirectory directory_;
    engine::ManualClock clock_{kReferenceTime};
};
