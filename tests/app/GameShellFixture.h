/*
 * Puts the game's shared singletons into a known state around a test and lets it step frames and
 * look at the layer on screen. SetUp installs the fixture's clock, then ends the director and
 * resets the router; TearDown ends the director before it takes the clock away.
 */
#pragma once

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ManualClock.h"
#include "java/JavaDoubles.h"
#include "src/router/GameManager.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

// The game's own singletons over a fresh document directory, a fixed clock, no scene, and the
// router at its creation values. Frames are stepped with an explicit dt.
class GameShellFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The layer a scene holds, seen through a fade while one runs.
    template <typename T>
    static T* shownLayer()
    {
        // During a fade the running scene is the transition itself, so the incoming scene is
        // examined instead. Only its first child counts, and a child of another type gives null.
        engine::Scene* scene = director()->getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene))
            scene = fade->getInScene();
        if (scene == nullptr || scene->getChildren().empty())
            return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

protected:
    void SetUp() override
    {
        engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
        ASSERT_TRUE(files->setWritablePath(documentDirectory()));
        files->addSearchPath(QUILLORA_ASSET_DIR);
        engine::Clock::setCurrent(&clock());
        JavaDoubles::reset();
        director()->end();
        resetRouter(*game());
    }

    void TearDown() override
    {
        director()->end();
        JavaDoubles::reset();
        // The clock is a member of the fixture, so the global pointer must not outlive it.
        engine::Clock::setCurrent(nullptr);
    }

    const std::string& documentDirectory() const { return directory_.path(); }
    engine::ManualClock& clock() { return clock_; }
    static engine::Director* director() { return engine::Director::sharedDirector(); }
    static GameManager* game() { return GameManager::sharedInstance(); }

    // Static and free of other setup, so that table tests can call it between rows.
    static void resetRouter(GameManager& manager)
    {
        manager.setGameMode(GameManager::GameModeNone);
        manager.setSalesPromotionEntry(GameManager::SalesPromotionEntryBeforeLevel);
        manager.setCurrentLevelIndex(-1);
        manager.setNextSceneType(GameManager::SceneTypeMainMenu);
        manager.setTransitionFromSceneType(GameManager::SceneTypeMainMenu);
        manager.setSceneTypeAfterAdsOrRating(GameManager::SceneTypeNoScene);
        manager.setShowLeaderboardOnMainMenu(false);
        manager.setFortuneWheelEnteredAtLaunch(false);
        manager.setLastClassicWinHadThreeStars(false);
        manager.sceneTextures().releaseHeldAtlases();
    }

    static void step(float seconds)
    {
        // The small slack keeps rounding in the summed time from adding a frame: step(kFrame) runs
        // exactly one.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            director()->stepFrame(kFrame);
    }

    TemporaryDirectory directory_;
    engine::ManualClock clock_{1700000000};
};
