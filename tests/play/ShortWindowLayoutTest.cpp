#include "PlaySceneFixture.h"

#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/UserDataManager.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/playfield/ProgressBar.h"

#include "engine/sprites/Sprite.h"
#include "support/Ink.h"
#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"

#include <string>
#include <vector>

namespace {

// The play scene laid out in another window than the fixture's; the fixture's comes back after.
class ShortWindowLayoutTest : public PlaySceneFixture {
protected:
    static constexpr float kClearance = 5.0f;

    void TearDown() override
    {
        PlaySceneFixture::TearDown();
        useWindow(engine::Size(540, 960));
    }

    void useWindow(const engine::Size& window)
    {
        engine::GLView::sharedOpenGLView()->setFrameSize(window.width, window.height);
        ScreenAdapter::sharedInstance()->onScreenSizeChanged(window.width, window.height);
    }

    // What lies outside the window or comes within a few points of its top or bottom edge, one
    // line each; empty when nothing does.
    static std::string outside(const std::string& name, const engine::Rect& box, const engine::Size& window, bool sides)
    {
        std::string faults;
        if (box.getMinY() < kClearance)
            faults += name + " comes near the bottom edge (" + std::to_string(box.getMinY()) + ")\n";
        if (box.getMaxY() > window.height - kClearance)
            faults += name + " comes near the top edge (" + std::to_string(box.getMaxY()) + ")\n";
        if (sides && (box.getMinX() < 0.0f || box.getMaxX() > window.width))
            faults += name + " leaves the window at a side\n";
        return faults;
    }
};

TEST_F(ShortWindowLayoutTest, TheRingTheButtonsAndTheStarsStayInsideEveryWindow)
{
    struct Row {
        engine::Size window;
        bool fullWidth; // the room is as wide as the window
    };
    const Row rows[] = {
        {engine::Size(540, 960), true},  {engine::Size(360, 780), true},   {engine::Size(320, 480), true},
        {engine::Size(600, 800), false}, {engine::Size(768, 1024), false}, {engine::Size(800, 600), false},
        {engine::Size(960, 540), false},
    };
    for (const Row& row : rows) {
        const std::string size = std::to_string(static_cast<int>(row.window.width)) + "x" +
                                 std::to_string(static_cast<int>(row.window.height));
        useWindow(row.window);
        startScene(GameManager::GameModeClassic, 0);
        const float width = room()->getSceneWidth();
        if (row.fullWidth)
            EXPECT_FLOAT_EQ(width, row.window.width) << size;
        else
            EXPECT_LT(width, row.window.width) << size;
        // Centred: as much window on either side of the room.
        EXPECT_NEAR(room()->roomToSceneX(-VortelGameRoom::kHalfWidth), (row.window.width - width) / 2.0f, 0.01f)
            << size;

        std::string faults;
        for (engine::Sprite* ring : room()->getShooterTargets())
            faults += outside("the shooter's ring", layout::worldBox(ring), row.window, true);
        PlaySceneButtonsManager* hud = game()->getButtonsManager();
        faults += outside("the config button", layout::worldBox(hud->getConfigButton()), row.window, false);
        faults += outside("the VortelWind button", layout::worldBox(hud->getVortelWindButton()), row.window, false);
        faults += outside("the LaserAim button", layout::worldBox(hud->getLaserAimButton()), row.window, false);
        // Nor do the power-up buttons, balls to the edge of their frames, reach under the bottom
        // wall that is drawn over them.
        const float wall = layer_->getBottomWallHeight();
        for (const engine::Node* button : {hud->getVortelWindButton(), hud->getLaserAimButton()}) {
            const float bottom = layout::worldBox(button).getMinY();
            if (bottom < wall)
                faults += "a power-up button reaches under the bottom wall (" + std::to_string(bottom) + " < " +
                          std::to_string(wall) + ")\n";
        }
        for (int i = 0; i < ProgressBar::kStarCount; ++i) {
            faults += outside("progress star " + std::to_string(i),
                              layout::worldBox(room()->getProgressBar()->getStar(i).star), row.window, true);
        }
        EXPECT_EQ(faults, "") << size;
    }
}

// At the game's window size the ring and the buttons draw whole: what they draw stops short of
// the bottom wall instead of running into it.
class ShooterRowPictureTest : public PlaySceneFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
        PlaySceneFixture::SetUp();
    }
};

TEST_F(ShooterRowPictureTest, TheRingAndTheButtonsStopAboveTheBottomWall)
{
    UserDataManager::sharedInstance()->addNewStars(60);
    startScene(GameManager::GameModeClassic, 0);
    run(4.0f);
    PlaySceneButtonsManager* hud = game()->getButtonsManager();
    const float wall = layer_->getBottomWallHeight();
    const struct {
        const char* name;
        engine::Node* node;
    } rows[] = {
        {"ring", room()->getShooterTargets()[1]},
        {"config button", hud->getConfigButton()},
        {"VortelWind button", hud->getVortelWindButton()},
        {"LaserAim button", hud->getLaserAimButton()},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(row.node->isVisible()) << row.name;
        const engine::Rect drawn = ink::bounds(ink::of({row.node}));
        ASSERT_GT(drawn.size.height, 0.0f) << row.name;
        EXPECT_GE(drawn.getMinY(), wall + 1.0f) << row.name;
    }
}

} // namespace
