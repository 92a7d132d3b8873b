#include "OfferDialogFixture.h"

#include "src/monetisation/SalesPromotionDialogPackageOne.h"
#include "src/monetisation/SalesPromotionDialogPackageThree.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/monetisation/SalesPromotionScene.h"

#include "engine/render/Renderer.h"
#include "support/OffscreenFrame.h"
#include "support/TemporaryDirectory.h"

#include <cstdlib>
#include <memory>

namespace {

// Offers drawn in an offscreen window of the play size: package one over a classic play scene,
// package three in the promotion scene. QUILLORA_SCREENSHOT and QUILLORA_SCREENSHOT_SCENE name
// files to keep the pictures in.
class OfferDialogScreenshotTest : public OfferDialogFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(offscreen::window(), nullptr) << "no offscreen GL context";
        engine::Renderer::sharedInstance().setGLDefaultValues();
        OfferDialogFixture::SetUp();
    }

    static engine::Color4B pixel(const engine::Vec2& point)
    {
        std::vector<unsigned char> p = engine::Renderer::sharedInstance().readPixels(
            static_cast<int>(point.x), static_cast<int>(point.y), 1, 1);
        return p.size() < 4 ? engine::Color4B(0, 0, 0, 0) : engine::Color4B(p[0], p[1], p[2], p[3]);
    }

    // Draws one frame and checks the offer is on it: a green purchase button, a covered centre.
    void expectOfferDrawn(SalesPromotionDialog* dialog, const char* keepAs)
    {
        director()->stepFrame(kFrame, true);
        const engine::Vec2 button = worldPosition(dialog->getPurchaseButton());
        const engine::Color4B green = pixel(button + engine::Vec2(0.0f, 12.0f));
        EXPECT_GT(green.g, green.r + 40) << "the purchase button is green";
        EXPECT_GT(green.g, green.b + 40);
        const engine::Color4B centre = pixel(worldPosition(dialog->getPanel()));
        EXPECT_NE(centre.r + centre.g + centre.b, 0) << "the panel covers the middle of the window";
        if (const char* keep = std::getenv(keepAs)) {
            EXPECT_TRUE(engine::Renderer::sharedInstance().saveFrameToPNG(keep));
        }
    }
};

} // namespace

TEST_F(OfferDialogScreenshotTest, PackageOneOverPlay)
{
    SalesPromotionManager::sharedInstance()->setLastPurchasedPackageInfo(PowerUpTypeLaserAim,
                                                                        StoreItemTypeLaserAimPack2);
    auto* dialog = addDialog(new SalesPromotionDialogPackageOne());
    dialog->showUpAfterStoreDialogIsHidden(play_->getDirector());
    step(0.6f);
    expectOfferDrawn(dialog, "QUILLORA_SCREENSHOT");
    SalesPromotionManager::sharedInstance()->resetLastPurchasedPackageInfo();
}

TEST_F(OfferDialogScreenshotTest, PackageThreeInThePromotionSceneAtLaunch)
{
    settings()->saveEncryptedIntValue(50, "CFGStarCount");
    director()->end();
    engine::Scene* scene = SalesPromotionScene::sceneAtLaunchUp();
    director()->runWithScene(scene);
    director()->stepFrame(0.0f);
    auto* promotion = static_cast<SalesPromotionScene*>(scene->getChildren().front());
    step(1.6f);
    expectOfferDrawn(promotion->getPackageThreeDialog(), "QUILLORA_SCREENSHOT_SCENE");
}
