#pragma once

#include "league/LeagueFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/league/FacebookManager.h"
#include "src/league/LeaderboardManager.h"
#include "src/leagueui/LeaderboardDialog.h"
#include "src/router/GameManager.h"

#include <set>
#include <string>

// The league fixture with a 320 x 480 window (or the one `windowSize` gives), the main menu's atlases and a running scene that holds one leaderboard
// dialog, ticked each frame as the main menu ticks it. League state comes from reply texts
// handed to the league client's parsers, or from the fake league server.
class LeaderboardDialogFixture : public LeagueFixture {
protected:
    static constexpr float kWidth = 320;
    static constexpr float kHeight = 480;

    void SetUp() override
    {
        LeagueFixture::SetUp();
        const engine::Size window = windowSize();
        engine::GLView::sharedOpenGLView()->setFrameSize(window.width, window.height);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
        ScreenAdapter::sharedInstance()->onScreenSizeChanged(window.width, window.height);
        // The atlases the main menu loads before it makes the dialog.
        GameManager::sharedInstance()->loadCommonObjectsTextureToCache();
        GameManager::sharedInstance()->loadMainMenuTexturesToCache();
        startFromANewPlayer();
        engine::Scene* scene = engine::Scene::create();
        dialog_ = LeaderboardDialog::create();
        scene->addChild(dialog_);
        director()->runWithScene(scene);
    }
    void TearDown() override
    {
        director()->end();
        director()->getScheduler()->unscheduleAll();
        engine::AutoreleasePool::root().drain();
        director()->setOpenGLView(nullptr);
        LeagueFixture::TearDown();
    }

    // The process-wide managers outlive a test when the binary runs whole: each test starts
    // from a guest without progress, link, award or league results (the connect bonus, once
    // collected, stays collected).
    static void startFromANewPlayer()
    {
        setProgress(0, 0);
        settings()->saveUserHasDisconnectedWithFacebook();
        settings()->saveUserFacebookID("");
        settings()->saveUserFacebookName("");
        settings()->saveEndlessModeUncollectedReward("");
        settings()->saveEndlessModeServerToken("");
        settings()->saveEndlessModePlayerID(-1);
        LeaderboardManager* client = league();
        client->parseRankInfo(R"({"rank":-1,"score":-1,"players":0,"endTime":-1,"rankList":[]})");
        client->resetPlayerInfoUpdatedState();
        client->resetPlayerInfoUpdateFailedState();
        client->resetRankInfoUpdatedState();
        client->resetRankInfoUpdateFailedState();
        client->resetAwardQueryFinishState();
        client->resetFacebookLogoutSuccessState();
        client->resetFacebookLogoutFailedState();
        client->resetSyncFacebookInfoWithServerFailedState();
        client->resetSyncFacebookInfoWithServerSuccessState();
        FacebookManager::sharedInstance()->resetUserProfileUpdateSuccessState();
        FacebookManager::sharedInstance()->resetUserProfileUpdateFailedState();
    }
    virtual engine::Size windowSize() const { return engine::Size(kWidth, kHeight); }
    static engine::Director* director() { return engine::Director::sharedDirector(); }
    static LeaderboardManager* league() { return LeaderboardManager::sharedInstance(); }
    static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    static void setProgress(int stars, int lastUnlockedLevel)
    {
        settings()->saveEncryptedIntValue(stars, "CFGStarCount");
        settings()->saveLastUnlockedLevelIndex(lastUnlockedLevel);
    }
    static void unlockEndlessMode() { setProgress(60, 30); }

    // `seconds` of frames at 1/60 s, the dialog ticked after each.
    void steps(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            director()->stepFrame(1.0f / 60.0f);
            if (dialog_->isShown())
                dialog_->tick(1.0f / 60.0f);
        }
    }
    // Shown, and past the 0.5 s after which touches and the back key reach it.
    void showDialog()
    {
        dialog_->showUp();
        dialog_->onStartLoadingData();
        steps(0.6f);
    }
    // A rank reply as the league client hands it to the dialog.
    static void rankArrives(const std::string& reply)
    {
        ASSERT_TRUE(league()->parseRankInfo(reply)) << reply;
        league()->notifyRankInfoUpdateSuccess();
    }
    // A tap at the centre of `node` (a child of the dialog's root, which sits at the origin).
    static void tapOn(const engine::Node* node)
    {
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        touches()->touchBegan(0, at);
        touches()->touchEnded(0, at);
    }
    static bool allVisible(const std::set<engine::Node*>& nodes, bool visible)
    {
        for (const engine::Node* node : nodes) {
            if (node->isVisible() != visible)
                return false;
        }
        return !nodes.empty();
    }
    static std::string text(const engine::LabelBMFont* label) { return label->getString(); }

    LeaderboardDialog* dialog_ = nullptr;
};
