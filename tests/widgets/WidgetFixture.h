/*
 * Gives widget tests a running scene and short helpers for touches and frames, so that input and
 * time advance only when a test says so. SetUp must run before a derived fixture adds nodes to
 * scene_, and TearDown takes the director apart again, since it is shared by all tests in the
 * process.
 */
#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

#include <gtest/gtest.h>

// A 320x480 view with a running scene; the generated assets are the search path. Touches go
// through the director's dispatcher, frames through stepFrame with an explicit dt.
class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Replaces the whole list, so a path set by an earlier test does not carry over.
        engine::FileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILLORA_ASSET_DIR) + "/"});
        engine::GLView::sharedOpenGLView()->setFrameSize(320, 480);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
    }
    void TearDown() override
    {
        director()->end();
        director()->getScheduler()->unscheduleAll();
        director()->setOpenGLView(nullptr);
        // Comes last, when the director has ended and nothing scheduled can still call the objects
        // released here.
        pool_.drain();
    }

    static engine::Director* director() { return engine::Director::sharedDirector(); }
    static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    static void step(float dt) { director()->stepFrame(dt); }
    // The id tells fingers apart; a touch's later calls must repeat the one it began with.
    static void began(float x, float y, int id = 0) { touches()->touchBegan(id, engine::Vec2(x, y)); }
    static void moved(float x, float y, int id = 0) { touches()->touchMoved(id, engine::Vec2(x, y)); }
    static void ended(float x, float y, int id = 0) { touches()->touchEnded(id, engine::Vec2(x, y)); }
    static void cancelled(int id = 0) { touches()->touchCancelled(id); }

    engine::Scene* scene_ = nullptr;
    engine::AutoreleasePool pool_;
};
