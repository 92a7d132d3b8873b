#include "OfferDialogFixture.h"

#include "src/menus/GameLevelSelectScene.h"
#include "src/monetisation/InterstitialAdsTransitionScene.h"
#include "src/monetisation/SalesPromotionDialogPackageOne.h"
#include "src/monetisation/SalesPromotionDialogPackageThree.h"
#include "src/monetisation/SalesPromotionDialogPackageTwo.h"
#include "src/monetisation/SalesPromotionDialogStarterPackage.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/monetisation/SalesPromotionScene.h"

#include "engine/label/LabelBMFont.h"
#include "engine/render/Renderer.h"
#include "support/Ink.h"
#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"
#include "support/TemporaryDirectory.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Offers drawn in an offscreen window of the play size: package one over a classic play scene,
// package three and the starter pack in the promotion scene, the interstitial hand-over scene and
// the level map's starter-pack button. Each offer's texts stay on its panel and clear of each
// other; QUILLORA_GALLERY keeps the pictures of those no host run reaches on a player's road.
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
        std::vector<unsigned char> p =
            engine::Renderer::sharedInstance().readPixels(static_cast<int>(point.x), static_cast<int>(point.y), 1, 1);
        return p.size() < 4 ? engine::Color4B(0, 0, 0, 0) : engine::Color4B(p[0], p[1], p[2], p[3]);
    }

    // Draws one frame and checks the offer is on it: a green purchase button, a covered centre.
    // The gallery keeps the picture unless a host run on a player's road makes it.
    void expectOfferDrawn(SalesPromotionDialog* dialog, const std::string& name, bool kept = true)
    {
        director()->stepFrame(kFrame, true);
        const engine::Vec2 button = worldPosition(dialog->getPurchaseButton());
        const engine::Color4B green = pixel(button + engine::Vec2(0.0f, 12.0f));
        EXPECT_GT(green.g, green.r + 40) << "the purchase button is green";
        EXPECT_GT(green.g, green.b + 40);
        const engine::Color4B centre = pixel(worldPosition(dialog->getPanel()));
        EXPECT_NE(centre.r + centre.g + centre.b, 0) << "the panel covers the middle of the window";
        if (kept) {
            EXPECT_TRUE(offscreen::keep(name));
        }
        const engine::Rect panel = layout::inset(layout::worldBox(dialog->getPanel()), 4.0f);
        EXPECT_EQ(layout::faults(dialog->getPanel(), panel), "") << name;
    }

    // The bonus line "get extra N [icon] for free!": the icon stands clear of the words after it.
    static void expectIconClearOfForFree(const engine::Node* panel, engine::Node* icon)
    {
        ASSERT_NE(icon, nullptr);
        const engine::Rect drawn = ink::bounds(ink::of({icon}));
        bool found = false;
        for (const layout::Text& text : layout::visibleTexts(panel)) {
            if (text.box.getMinX() > drawn.getMidX() && text.box.getMaxY() > drawn.getMinY() &&
                text.box.getMinY() < drawn.getMaxY()) {
                found = true;
                EXPECT_GE(text.box.getMinX() - drawn.getMaxX(), 3.0f) << text.text;
            }
        }
        EXPECT_TRUE(found) << "no words right of the icon";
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
    expectOfferDrawn(dialog, "offer_package_one_over_play");
    expectIconClearOfForFree(dialog->getPanel(), dialog->getExtraPowerUpIcon());
    SalesPromotionManager::sharedInstance()->resetLastPurchasedPackageInfo();
}

TEST_F(OfferDialogScreenshotTest, PackageTwoOverPlayAfterAFailedPurchase)
{
    SalesPromotionManager::sharedInstance()->setLastTryToPurchasePackageInfo(PowerUpTypeLaserAim,
                                                                             StoreItemTypeLaserAimPack1);
    auto* dialog = addDialog(new SalesPromotionDialogPackageTwo());
    dialog->showUpAfterStoreDialogIsHidden(play_->getDirector());
    step(0.6f);
    expectOfferDrawn(dialog, "offer_package_two_over_play");
    expectIconClearOfForFree(dialog->getPanel(), dialog->getExtraPowerUpIcon());
    SalesPromotionManager::sharedInstance()->resetLastTryToPurchasePackageInfo();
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
    expectOfferDrawn(promotion->getPackageThreeDialog(), "offer_package_three_at_launch");
}

TEST_F(OfferDialogScreenshotTest, TheStarterPackOfferFromTheLevelMap)
{
    setStars(23);
    // The button that opens the offer has asked already, which starts the offer's clock.
    ASSERT_TRUE(SalesPromotionManager::sharedInstance()->shouldShowStarterPackage());
    director()->end();
    engine::Scene* scene = SalesPromotionScene::sceneFromLevelSelectSceneStarterPack();
    director()->runWithScene(scene);
    director()->stepFrame(0.0f);
    auto* promotion = static_cast<SalesPromotionScene*>(scene->getChildren().front());
    step(1.6f);
    expectOfferDrawn(promotion->getStarterPackDialog(), "offer_starter_pack", false);
    expectIconClearOfForFree(promotion->getStarterPackDialog()->getPanel(),
                             promotion->getStarterPackDialog()->getExtraPowerUpIcon());
}

TEST_F(OfferDialogScreenshotTest, TheHandOverSceneShowsItsContinueButton)
{
    director()->end();
    engine::Scene* scene = InterstitialAdsTransitionScene::scene();
    director()->runWithScene(scene);
    director()->stepFrame(0.0f);
    auto* handOver = static_cast<InterstitialAdsTransitionScene*>(scene->getChildren().front());
    step(2.1f);
    ASSERT_NE(handOver->getContinueButton(), nullptr);
    director()->stepFrame(kFrame, true);
    // Left of the arrow in the middle of the button.
    const engine::Color4B button = pixel(worldPosition(handOver->getContinueButton()) + engine::Vec2(-55.0f, 0.0f));
    EXPECT_GT(button.b, button.r + 40) << "the blue button in the middle";
    EXPECT_TRUE(offscreen::keep("interstitial_hand_over"));
}

TEST_F(OfferDialogScreenshotTest, TheLevelMapShowsTheStarterPackButtonOnceLaserAimIsUnlocked)
{
    setStars(23);
    ASSERT_TRUE(SalesPromotionManager::sharedInstance()->shouldShowStarterPackage());
    director()->end();
    engine::Scene* scene = GameLevelSelectScene::scene();
    director()->runWithScene(scene);
    director()->stepFrame(0.0f);
    auto* map = static_cast<GameLevelSelectScene*>(scene->getChildren().front());
    step(0.5f);
    ASSERT_NE(map->getStarterPackButton(), nullptr);
    EXPECT_TRUE(map->getStarterPackButton()->isVisible());
    director()->stepFrame(kFrame, true);
    const engine::Color4B icon = pixel(worldPosition(map->getStarterPackButton()));
    EXPECT_NE(icon.r + icon.g + icon.b, 0);
    // "STARTER PACK" and its countdown read at 12 px, and the button keeps clear of the back
    // button.
    const std::vector<engine::Node*>& lines = map->getStarterPackButton()->getChildren();
    ASSERT_EQ(lines.size(), 2u);
    for (engine::Node* line : lines) {
        EXPECT_GE(ink::bounds(ink::of({line})).size.height, 12.0f)
            << static_cast<engine::LabelBMFont*>(line)->getString();
    }
    EXPECT_GE(ink::distance(ink::of({map->getStarterPackButton()}), ink::of({map->getBackButton()})), 3);
}
