/*
 * Gives engine tests a known view size and advances the shared director by hand, one frame per
 * step.
 */
#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

// A 320x480 view and a clean director for each test.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::GLView::sharedOpenGLView()->setFrameSize(320, 480);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
    }
    // The director, scheduler and view are process-wide, so scenes, scheduled callbacks and the
    // backend are dropped here before the next test.
    void TearDown() override
    {
        director()->end();
        director()->getScheduler()->unscheduleAll();
        director()->setRenderBackend(nullptr);
        director()->setOpenGLView(nullptr);
    }
    static engine::Director* director() { return engine::Director::sharedDirector(); }
    static void step(float dt = 1.0f / 60.0f) { director()->stepFrame(dt); }
};
