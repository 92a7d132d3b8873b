/*
 * Runs the menus over damaged atlas files and reads what they log. Each row damages one file,
 * visits the main menu twice, taps the classic mode button to go on, and tears everything down
 * after each visit. The captured error output of both visits is then searched, and the atlas must
 * have no references left.
 */
#include "MenusFixture.h"

#include "engine/sprites/Sprite.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/menus/MainMenuScene.h"
#include "support/BrokenAssets.h"

namespace {

// Ends the director, drops what is still scheduled and drains the autorelease pool, so that nodes
// waiting there let go of their textures. Without it the reference count checked after the visits
// could stay above zero.
void leave()
{
    engine::Director* director = engine::Director::sharedDirector();
    director->end();
    director->getScheduler()->unscheduleAll();
    engine::AutoreleasePool::root().drain();
}

} // namespace

using BrokenAtlasTest = MenusFixture;

// The main menu and the world map behind it build over a broken atlas and take their touches,
// and the log names the broken atlas once, however often it is loaded.
TEST_F(BrokenAtlasTest, MenusStartOverABrokenAtlasAndSaySoOnce)
{
    const struct {
        const char* file;
        double keep;
        const char* atlas;
    } rows[] = {
        {"MainMenuScene.plist", 0.5, "MainMenuScene"},
        {"MainMenuScene.webp", 0.3, "MainMenuScene"},
        {"CommonObjects.plist", 0.0, "CommonObjects"},
        {"LevelSelectionScene.webp", 0.3, "LevelSelectionScene"},
    };
    BrokenAssets assets;
    for (const auto& row : rows) {
        ASSERT_TRUE(assets.cut(row.file, row.keep)) << row.file;
        testing::internal::CaptureStderr();
        // The second visit loads the same broken atlas again; its message must not be repeated.
        for (int visit = 0; visit < 2; ++visit) {
            MainMenuScene* menu = run<MainMenuScene>(MainMenuScene::scene());
            ASSERT_NE(menu, nullptr) << row.file;
            steps(1.0f);
            const engine::Vec2 classic = menu->getClassicModeButton()->getPosition();
            tap(classic.x, classic.y);
            steps(1.5f);
            leave();
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount(row.atlas), 0) << row.file;
        EXPECT_EQ(BrokenAssets::count(log, " is broken"), 1) << row.file << ":\n" << log;
        // The count above allows one message in all, and this one shows that it names the row's
        // atlas.
        EXPECT_EQ(BrokenAssets::count(log, std::string(row.atlas) + ".plist\" is broken"), 1) << row.file << ":\n"
                                                                                              << log;
        EXPECT_EQ(BrokenAssets::count(log, "no frame named"), 0) << row.file << ":\n" << log;
        // Mended before the next row, so one file is broken at a time.
        assets.restore(row.file);
    }
}
