#include "GameSizeMenusFixture.h"

#include "src/foundation/LocalizationManager.h"
#include "src/menus/AlertDialogLayer.h"
#include "src/widgets/SpriteEx.h"
#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"

namespace {

// The alert layer on its own over a menu background, at the game's window size (its owner
// brings the mask): its message, OK and store buttons on the panel. QUILLORA_GALLERY keeps the
// picture.
class AlertLayerScreenshotTest : public GameSizeMenusFixture {};

TEST_F(AlertLayerScreenshotTest, AlertWithItsStoreButton)
{
    game()->loadMainTexturesToCache();
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    UIBaseScene::addBackgroundImageTo(scene, "background00.png");
    director()->stepFrame(1.0f / 60, true);
    const engine::Color4B before = offscreen::pixel(engine::Vec2(270, 480));
    AlertDialogLayer* alert = AlertDialogLayer::create(
        nullptr,
        SpriteEx::create(LocalizationManager::sharedInstance()->getLevelNeedsCoinsAlertFileBaseName(), true, ".png"),
        true);
    scene->addChild(alert);
    alert->popUp();
    steps(0.5f);
    draw("older_alert");

    const engine::Rect panel = layout::worldBox(alert->getDialogFrame());
    EXPECT_EQ(layout::faults(alert->getDialogFrame(), panel), "");
    EXPECT_TRUE(engine::Rect(0, 0, 540, 960).intersectsRect(panel));
    for (const engine::Sprite* button : {alert->getOkButton(), alert->getStoreButton()}) {
        const engine::Rect box = layout::worldBox(button);
        EXPECT_TRUE(panel.containsPoint(box.origin) && panel.containsPoint(engine::Vec2(box.getMaxX(), box.getMaxY())));
    }
    EXPECT_FALSE(layout::worldBox(alert->getOkButton()).intersectsRect(layout::worldBox(alert->getStoreButton())));
    // The panel covers the background at the window's centre.
    const engine::Color4B after = offscreen::pixel(engine::Vec2(270, 480));
    EXPECT_NE(after.r + after.g + after.b, before.r + before.g + before.b);
    game()->purgeMainTexturesFromCache();
}

} // namespace
