/*
 * This test compares real pixels from before and after a cheer-up text and an unlock bar appear,
 * to prove that both are drawn above the playfield. It samples the untouched scene first, triggers
 * both overlays so that they are on screen together, then draws again and measures the colour
 * change. Bounding boxes finally check that the bar's text fits beside its icon.
 */
#include "PlaySceneFixture.h"

#include "src/play/CheerUpManager.h"
#include "src/play/InGameNotificationManager.h"
#include "src/play/PopupCheerText.h"
#include "src/play/PopupCheerTextsManager.h"

#include "engine/render/Renderer.h"
#include "engine/sprites/Sprite.h"
#include "support/OffscreenFrame.h"

#include <cstdlib>

namespace {

// The play scene drawn in an offscreen window; QUILLORA_GALLERY keeps the picture.
class OverlaysPixelTest : public PlaySceneFixture {
protected:
    // The context check comes first because the GL defaults and the drawing need one. A failed
    // assertion returns from here, and the test body is then skipped.
    void SetUp() override
    {
        ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
        engine::Renderer::sharedInstance().setGLDefaultValues();
        PlaySceneFixture::SetUp();
    }

    void draw() { director()->stepFrame(kFrame, true); }

    // Sums the red, green and blue distances and ignores alpha. Three channels that each differ by
    // 20 give 60, which the checks for more than 60 still reject.
    static int difference(const engine::Color4B& a, const engine::Color4B& b)
    {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

} // namespace

TEST_F(OverlaysPixelTest, CheerUpTextAndUnlockBarAreDrawnOverPlay)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    const engine::Size win = director()->getWinSize();
    const engine::Vec2 textPlace(0.5f * win.width, 0.3f * win.height);
    // Below the bar's text, on its body; the top wall is there before.
    const engine::Vec2 barPlace(0.5f * win.width, win.height - 50.0f);
    draw();
    const engine::Color4B textBefore = offscreen::pixel(textPlace);
    const engine::Color4B barBefore = offscreen::pixel(barPlace);

    game()->onVortelWindIsJustUnlocked();
    // The bar starts 0.8 s after the unlock, so when the picture is drawn at 1.25 s it has had
    // about 0.45 s to settle, while the text is only 0.4 s old and still active.
    run(0.85f);
    CheerUpInfo info;
    info.count = 30;
    info.position = textPlace;
    room()->addNewCheerUpInfo(info);
    run(0.4f);
    const std::list<PopupCheerText*>& texts =
        game()->getCheerUpManager()->getTextsManager()->getActiveTexts(PopupCheerTextTypeIncredible);
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(game()->getInGameNotificationManager()->getBar()->getPosition(),
              game()->getInGameNotificationManager()->getShownPosition());
    // The text has risen from where it popped.
    const engine::Vec2 textNow = texts.front()->getSprite()->getPosition();
    draw();
    EXPECT_GT(difference(offscreen::pixel(textNow), textBefore), 60) << "the text covers its place";
    EXPECT_GT(difference(offscreen::pixel(barPlace), barBefore), 60) << "the bar covers the top";
    // The bar spans the window; its text stays on it, clear of the icon.
    const engine::Node* bar = game()->getInGameNotificationManager()->getBar();
    ASSERT_EQ(bar->getChildrenCount(), 2u);
    // Both boxes are in the bar's own unscaled coordinates, so they are compared with its content
    // size and not with the window.
    const engine::Rect icon = bar->getChildren()[0]->boundingBox();
    const engine::Rect text = bar->getChildren()[1]->boundingBox();
    EXPECT_GT(text.getMinX(), icon.getMaxX());
    EXPECT_LT(text.getMaxX(), bar->getContentSize().width);
    EXPECT_LE(text.size.height, bar->getContentSize().height);
    EXPECT_TRUE(offscreen::keep("cheer_up_text_and_lollipop_unlocked_over_play"));
}
