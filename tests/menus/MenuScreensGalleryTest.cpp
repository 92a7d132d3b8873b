#include "GameSizeMenusFixture.h"

#include "engine/sprites/Sprite.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/menus/FortuneWheelScene.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/menus/MainMenuScene.h"
#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"

#include <string>

namespace {

// Menu screens that need progress first, drawn at the game's window size: the main menu as it
// announces the challenge mode, the world map far up its worlds, and the fortune wheel. Their
// texts stay on the window (the announcement's on its bar) and clear of each other;
// QUILLORA_GALLERY keeps the pictures.
class MenuScreensGalleryTest : public GameSizeMenusFixture {};

TEST_F(MenuScreensGalleryTest, MainMenuAnnouncesTheChallengeMode)
{
    setProgress(60, 30);
    MainMenuScene* menu = run<MainMenuScene>(MainMenuScene::scene());
    ASSERT_TRUE(menu->isShowingEndlessModeUnlock());
    steps(1.5f);
    draw("main_menu_challenge_mode_unlocked");
    engine::Sprite* bar = menu->getEndlessModeUnlockNotification();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(layout::faults(bar, layout::worldBox(bar)), "");
    EXPECT_EQ(layout::faults(menu, windowFrame()), "");
}

TEST_F(MenuScreensGalleryTest, WorldMapFarUpTheWorlds)
{
    setProgress(1101, 395);
    settings()->saveLastPlayedLevelIndex(300);
    GameLevelSelectScene* map = run<GameLevelSelectScene>(GameLevelSelectScene::scene());
    ASSERT_NE(map, nullptr);
    steps(1.0f);
    draw("world_map_far_scrolled");
    // The top bar's texts; the map's own (ribbons, numbers) scroll under it.
    const engine::Rect bar = layout::worldBox(map->getTopBar());
    std::vector<layout::Text> onBar;
    for (const layout::Text& text : layout::visibleTexts(map)) {
        if (text.box.intersectsRect(bar)) {
            onBar.push_back(text);
        }
    }
    EXPECT_EQ(layout::faults(onBar, windowFrame()), "");
}

TEST_F(MenuScreensGalleryTest, FortuneWheel)
{
    setProgress(25, 20);
    settings()->saveRemainedDailyGiftCount(1);
    game();
    FortuneWheelScene* wheel = run<FortuneWheelScene>(FortuneWheelScene::scene());
    ASSERT_NE(wheel, nullptr);
    steps(1.0f);
    draw("fortune_wheel");
    EXPECT_EQ(layout::faults(wheel, windowFrame()), "");
}

} // namespace
