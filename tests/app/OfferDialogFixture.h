/*
 * Starts a classic play scene at level index 0 in a 540 by 960 view and holds the moves that offer
 * tests share. A test stores what its offer depends on, puts a dialog on the scene, shows it,
 * steps frames or moves the clock, and then looks at labels, touches and recorded Java calls.
 * Setup and teardown wrap those of the base fixture, so play_ may be used only between them.
 */
#pragma once

#include "app/GameShellFixture.h"

#include "src/foundation/UserDataManager.h"
#include "src/play/VortelGameDirector.h"
#include "src/play/VortelGameScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/GLView.h"
#include "engine/platform/Random.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <string>
#include <vector>

// A classic play scene running headless, over which offer dialogs are shown; frames are
// stepped with an explicit dt and the countdowns read the fixture's manual clock.
class OfferDialogFixture : public GameShellFixture {
protected:
    void SetUp() override
    {
        GameShellFixture::SetUp();
        engine::GLView::sharedOpenGLView()->setFrameSize(540, 960);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
        // A fixed seed makes the random draws repeat from test to test.
        engine::Random::setSystemRandomSource(engine::Random::seeded(5));
        game()->setGameMode(GameManager::GameModeClassic);
        game()->setCurrentLevelIndex(0);
        game()->setNextSceneType(GameManager::SceneTypeNone);
        engine::Scene* scene = VortelGameScene::scene();
        director()->runWithScene(scene);
        // The cast is unchecked and rests on the play layer being the scene's first child.
        play_ = static_cast<VortelGameScene*>(scene->getChildren().front());
        director()->stepFrame(kFrame);
        // Forgets the Java calls made while the scene came up, so a test's first look at the
        // events holds only its own.
        JavaDoubles::reset();
    }

    void TearDown() override
    {
        director()->end();
        // Scheduled callbacks go before the pool is drained, so none is left to run on an object
        // released there.
        director()->getScheduler()->unscheduleAll();
        engine::AutoreleasePool::current().drain();
        engine::Random::setSystemRandomSource({});
        GameShellFixture::TearDown();
    }

    // Made as the play director makes them: heap, init, autorelease, on the scene at z 1.
    template <typename T>
    T* addDialog(T* dialog)
    {
        dialog->init();
        dialog->autorelease();
        play_->addSalesPromotionDialogToScene(dialog);
        return dialog;
    }

    static UserDataManager* settings() { return UserDataManager::sharedInstance(); }
    static void setStars(int stars) { settings()->saveEncryptedIntValue(stars, "CFGStarCount"); }

    static engine::Vec2 worldPosition(const engine::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static void tap(const engine::Vec2& point)
    {
        director()->getTouchDispatcher()->touchBegan(0, point);
        director()->getTouchDispatcher()->touchEnded(0, point);
    }
    // The analytics events sent since the last look, as the Java side records them.
    static std::vector<std::string> analyticsEvents()
    {
        std::vector<std::string> events;
        for (const std::string& call : JavaDoubles::calls()) {
            // A call recorded as AnalyticsFlurry.logEventJni(NAME) comes out as NAME: the prefix
            // is cut, and the extra 1 taken from the length drops the closing parenthesis.
            const std::string prefix = "AnalyticsFlurry.logEventJni(";
            if (call.compare(0, prefix.size(), prefix) == 0) {
                events.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
            }
        }
        // This empties the whole Java record, not only the analytics calls in it.
        JavaDoubles::reset();
        return events;
    }
    static bool contains(const std::vector<std::string>& events, const std::string& event)
    {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    VortelGameScene* play_ = nullptr;
};
