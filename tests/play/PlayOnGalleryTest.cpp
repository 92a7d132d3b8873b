#include "PlaySceneFixture.h"

#include "src/play/GameFailDialog.h"
#include "src/playfield/RoundPlate.h"

#include "engine/sprites/Sprite.h"

#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"

namespace {

// What the player sees once Play On has saved a failed level: the fail dialog and its mask
// gone, the VortelWind spinning the plate. QUILLORA_GALLERY keeps the picture.
class PlayOnGalleryTest : public PlaySceneFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
        PlaySceneFixture::SetUp();
    }
};

TEST_F(PlayOnGalleryTest, TheVortelWindSpinsThePlateAfterPlayOn)
{
    // A player fails after the level's opening spin has settled.
    ASSERT_TRUE(
        runUntil([this] { return room()->isReadyToShoot() && !room()->getPlate()->isRotatingShowUp(); }, 10.0f));
    game()->onBallHitWallOrShooter(engine::Vec2(9000.0f, 0.0f), Vector(1.0f, 0.0f));
    GameFailDialog* dialog = game()->getGameFailDialog();
    ASSERT_TRUE(runUntil([dialog] { return dialog->isShown(); }, 3.0f));
    // Touches reach the dialog half a second after it shows.
    run(0.6f);
    const engine::Vec2 centre = room()->roomToScenePosition(engine::Vec2());
    director()->stepFrame(kFrame, true);
    const engine::Color4B underTheDialog = offscreen::pixel(centre);
    tap(worldPosition(dialog->getPlayOnButton()));
    // The save starts 0.2 s after the tap; a second into the three-second spin.
    run(1.2f);
    director()->stepFrame(kFrame, true);
    EXPECT_TRUE(offscreen::keep("fail_play_on_continues"));

    EXPECT_FALSE(dialog->isShown());
    EXPECT_EQ(layer_->getBlackMask()->getOpacity(), 0);
    engine::Sprite* wind = room()->getPlate()->getVortelWindSprite();
    EXPECT_TRUE(room()->getPlate()->isRotatingVortelWind());
    EXPECT_TRUE(wind->isVisible());
    EXPECT_GT(wind->getOpacity(), 0);
    EXPECT_FALSE(room()->isShootingEnabled());
    // The plate shows again where the dialog was.
    const engine::Color4B shown = offscreen::pixel(centre);
    EXPECT_NE(shown.r + shown.g + shown.b, underTheDialog.r + underTheDialog.g + underTheDialog.b);
    EXPECT_EQ(layout::faults(layer_, engine::Rect(0, 0, 540, 960)), "");
    run(2.0f);
    EXPECT_TRUE(room()->isShootingEnabled());
}

} // namespace
