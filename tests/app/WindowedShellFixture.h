#pragma once

#include "app/GameShellFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/GLView.h"

// The game's shell with a 540 × 960 window, so scenes lay themselves out as in the game; the
// scenes go, and their nodes with them, after each test.
class WindowedShellFixture : public GameShellFixture {
protected:
    void SetUp() override
    {
        GameShellFixture::SetUp();
        engine::GLView::sharedOpenGLView()->setFrameSize(540, 960);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
    }
    void TearDown() override
    {
        director()->end();
        engine::AutoreleasePool::current().drain();
        GameShellFixture::TearDown();
    }
};
