/*
 * Checks the scene around the room: the background picture for a level, the shake after the plate
 * hits a wall, the wall heights with their banner margin, and play with damaged picture files. The
 * shake cases call the tick by hand, with steps a float holds exactly, so the end can be pinned to
 * one frame. The banner and damaged-file cases call startScene again after changing the dpi or the
 * files, because the scene has to be built under the new conditions.
 */
#include "PlaySceneFixture.h"

#include "src/foundation/ScreenAdapter.h"

#include "engine/platform/Device.h"
#include "support/BrokenAssets.h"

#include <cmath>

using VortelGameSceneTest = PlaySceneFixture;

TEST_F(VortelGameSceneTest, BackgroundPictureByWorld)
{
    struct Case {
        int mode;
        int level;
        const char* file;
    };
    // The levels sit at the edges of ranges: 98 and 99 lie on either side of a change of picture,
    // and 121 goes back to the first picture after the eleventh at 120. Endless mode has a picture
    // of its own.
    const Case cases[] = {
        {GameManager::GameModeClassic, 0, "background01.png"},
        {GameManager::GameModeClassic, 98, "background09.png"},
        {GameManager::GameModeClassic, 99, "background10.png"},
        {GameManager::GameModeClassic, 120, "background11.png"},
        {GameManager::GameModeClassic, 121, "background01.png"},
        {GameManager::GameModeEndless, 5, "background100.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VortelGameScene::backgroundFileName(c.mode, c.level), c.file) << c.level;
    }
}

TEST_F(VortelGameSceneTest, ShakeMovesOnlyTheRootNodeAndEndsAtThreeSeconds)
{
    const float s = ScreenAdapter::sharedInstance()->getUiScale();
    layer_->quakeWhenPlateBallHitWall();
    ASSERT_TRUE(layer_->isQuaking());
    float t = 0.0f;
    bool moved = false;
    // 1/64 is a power of two, so adding it up causes no rounding. With a duration of 3 s the loop
    // makes 191 steps, to 2.984375 s, and the single tick after it lands on the end.
    const float dt = 1.0f / 64.0f;
    while (t + dt < VortelGameScene::kQuakeDuration) {
        layer_->tickQuakingWhenHitWallOrShooter(dt);
        t += dt;
        const engine::Vec2& p = layer_->getRootNode()->getPosition();
        // The allowed offset shrinks with time: at scale 1 it is 6 / 4 = 1.5 points at 1 s and 6 /
        // 9, about 0.67, at 2 s. The small addend absorbs float rounding.
        const float bound = 6.0f * s / ((t + 1.0f) * (t + 1.0f)) + 1e-4f;
        EXPECT_LE(std::fabs(p.x), bound);
        EXPECT_LE(std::fabs(p.y), bound);
        // Both axes move by the same amount, so the shake runs along the diagonals.
        EXPECT_NEAR(std::fabs(p.x), std::fabs(p.y), 1e-5f);
        moved = moved || p.x != 0.0f;
        ASSERT_TRUE(layer_->isQuaking());
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(layer_->getDialogNode()->getPosition(), engine::Vec2());
    layer_->tickQuakingWhenHitWallOrShooter(dt);
    EXPECT_FALSE(layer_->isQuaking());
    EXPECT_EQ(layer_->getRootNode()->getPosition(), engine::Vec2());
}

TEST_F(VortelGameSceneTest, ShakeEndsInTheFrameThatReachesExactlyThreeSeconds)
{
    layer_->quakeWhenPlateBallHitWall();
    // Five steps reach 2.5 s and the shake goes on; the sixth makes exactly 3 s and has to end it
    // in that frame, not in the next.
    for (int i = 0; i < 5; ++i) {
        layer_->tickQuakingWhenHitWallOrShooter(0.5f);
        ASSERT_TRUE(layer_->isQuaking());
    }
    layer_->tickQuakingWhenHitWallOrShooter(0.5f);
    EXPECT_FALSE(layer_->isQuaking());
    EXPECT_EQ(layer_->getRootNode()->getPosition(), engine::Vec2());
}

TEST_F(VortelGameSceneTest, WallsTakeTheHeightsTheRoomChose)
{
    EXPECT_GT(layer_->getBottomWallHeight(), 0.0f);
    EXPECT_EQ(layer_->getRoomBottomCenter(), engine::Vec2(270.0f, layer_->getBottomWallHeight()));
    EXPECT_FLOAT_EQ(room()->roomToScenePosition(engine::Vec2(0.0f, VortelGameRoom::kBottom)).y,
                    layer_->getBottomWallHeight());
}

TEST_F(VortelGameSceneTest, BannerSpaceFollowsTheDevicesDpi)
{
    // 540 x 960: a room 720 high between margins of 120. The banner is 50 points high per
    // 160 dpi, with a gap of a fifth of that.
    struct Row {
        int dpi;
        float top;
        float bottom;
    };
    // At 160 dpi the banner needs 50 + 10 = 60 points, which fits into the margin of 120, so the
    // room stays centred. At 480 dpi it needs 150 + 30 = 180: the bottom margin grows to that and
    // the top keeps 240 - 180 = 60.
    const Row rows[] = {{160, 120.0f, 120.0f}, {480, 60.0f, 180.0f}};
    for (const Row& row : rows) {
        engine::Device::setDPI(row.dpi);
        startScene(GameManager::GameModeClassic, 0);
        EXPECT_TRUE(room()->hasBannerSpace()) << row.dpi;
        EXPECT_FLOAT_EQ(layer_->getTopWallHeight(), row.top) << row.dpi;
        EXPECT_FLOAT_EQ(layer_->getBottomWallHeight(), row.bottom) << row.dpi;
    }
    // The dpi belongs to the device, not to the scene, so it is put back for the tests that
    // follow.
    engine::Device::setDPI(160);
}

TEST_F(VortelGameSceneTest, ABrokenAtlasLeavesAPlayableSceneAndOneLogLine)
{
    const struct {
        const char* file;
        double keep;
    } rows[] = {{"GameScene.plist", 0.4}, {"GameScene.webp", 0.3}};
    for (const auto& row : rows) {
        // The old scene, its scheduled calls and the autoreleased objects go before the files are
        // cut, so the new scene does not lean on what they still held.
        director()->end();
        director()->getScheduler()->unscheduleAll();
        engine::AutoreleasePool::current().drain();
        BrokenAssets assets;
        ASSERT_TRUE(assets.cut(row.file, row.keep));
        testing::internal::CaptureStderr();
        startScene(GameManager::GameModeClassic, 0);
        // Kept and checked after the capture has ended: an ASSERT leaving the test here would
        // leave stderr captured.
        const bool ready = waitUntilReadyToShoot();
        tap(engine::Vec2(270.0f, 600.0f));
        run(2.0f);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ready) << row.file;
        EXPECT_EQ(BrokenAssets::count(log, "GameScene.plist\" is broken"), 1) << row.file << ":\n" << log;
        // The picture that cannot be decoded says so too.
        EXPECT_LE(BrokenAssets::count(log, "\n"), 2) << row.file << ":\n" << log;
    }
}
