#pragma once

#include "MenusFixture.h"

#include "engine/math/Rect.h"
#include "support/OffscreenFrame.h"

#include <string>

// A menus fixture drawn at the game's window size, 540 x 960; `draw` keeps the frame for the
// gallery when QUILLORA_GALLERY is set.
template <class Fixture>
class AtGameSize : public Fixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
        Fixture::SetUp();
    }
    engine::Size windowSize() const override { return engine::Size(540, 960); }
    static void draw(const std::string& name)
    {
        Fixture::director()->stepFrame(1.0f / 60, true);
        EXPECT_TRUE(offscreen::keep(name));
    }
    static engine::Rect windowFrame() { return engine::Rect(0, 0, 540, 960); }
};

using GameSizeMenusFixture = AtGameSize<MenusFixture>;
