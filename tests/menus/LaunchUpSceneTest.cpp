#include "MenusFixture.h"

#include "engine/base/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "src/router/GameManager.h"
#include "src/menus/LaunchUpScene.h"
#include "src/menus/MainMenuScene.h"
#include "src/monetisation/SalesPromotionDialogPackageThree.h"
#include "src/monetisation/SalesPromotionScene.h"

#include <vector>

namespace {

class LaunchUpSceneTest : public MenusFixture {};

TEST_F(LaunchUpSceneTest, PictureCoversTheWindowAndTheMainMenuFollows)
{
    LaunchUpScene* launch = run<LaunchUpScene>(LaunchUpScene::scene());
    ASSERT_NE(launch, nullptr);
    ASSERT_EQ(launch->getChildrenCount(), 1u);
    const engine::Node* picture = launch->getChildren()[0];
    EXPECT_EQ(picture->getPosition(), engine::Vec2());
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2());
    const engine::Rect box = picture->boundingBox();
    EXPECT_GE(box.size.width, kWidth - 0.01f);
    EXPECT_GE(box.size.height, kHeight - 0.01f);
    EXPECT_TRUE(box.size.width <= kWidth + 0.01f || box.size.height <= kHeight + 0.01f);

    steps(0.05f);
    EXPECT_FALSE(director()->isInTransition());
    steps(0.1f);
    EXPECT_TRUE(director()->isInTransition());
    steps(1.0f);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
    // No launch promotion: its settings stay as they were.
    EXPECT_EQ(settings()->getCloseStoreWithoutPurchaseCount(), 0);
    EXPECT_EQ(settings()->getSalesPromotionPackage4ShowUpCount(), 0);
    EXPECT_EQ(settings()->getDaysSincePromotionCoolDownStartTime(), -1);
}

TEST_F(LaunchUpSceneTest, ADueLaunchOfferStartsItsCoolDownCountsItselfAndLeadsToThePromotionScene)
{
    struct Case {
        const char* name;
        bool paid;
        int daysPassed;
        int closesAfter;
        int packageFourShowsAfter;
        StoreItemType offered;
    };
    // A non-payer on day 3 gets package three built for them; a payer on day 7 package four,
    // shown as package three built from the pack they last bought.
    const Case cases[] = {
        {"non-payer", false, 2, 3, 0, StoreItemTypeLittlePowerUpPack},
        {"payer", true, 6, 3, 1, StoreItemTypeLaserAimPack2}, // the close count as the first case left it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings()->setSalesPromotionEnabled();
        settings()->saveEncryptedIntValue(23, "CFGStarCount");
        // The fixture's clock stands at the settings' reference time, which counts as no time.
        clock_.advance(60);
        settings()->recordRelativeSecondsIfFirstTimeStartUp();
        if (c.paid) {
            settings()->saveEncryptedIntValue(1, "CFGAdsRemoved");
            settings()->recordMainStorePurchaseSuccessEvent(PowerUpTypeLaserAim, StoreItemTypeLaserAimPack2);
        }
        clock_.advance(c.daysPassed * 86400.0 + 60);
        run<LaunchUpScene>(LaunchUpScene::scene());
        steps(0.15f);
        EXPECT_TRUE(director()->isInTransition());
        EXPECT_EQ(settings()->getDaysSincePromotionCoolDownStartTime(), 0) << "the cool-down starts now";
        EXPECT_EQ(settings()->getCloseStoreWithoutPurchaseCount(), c.closesAfter);
        EXPECT_EQ(settings()->getSalesPromotionPackage4ShowUpCount(), c.packageFourShowsAfter);
        steps(1.0f);
        SalesPromotionScene* promotion = runningLayer<SalesPromotionScene>();
        ASSERT_NE(promotion, nullptr);
        ASSERT_NE(promotion->getPackageThreeDialog(), nullptr);
        EXPECT_EQ(promotion->getPackageThreeDialog()->getPackageInfo().offeredItem, c.offered);
        director()->end();
        // The next launch is inside the cool-down: the main menu follows.
        clock_.advance(86400.0);
        run<LaunchUpScene>(LaunchUpScene::scene());
        steps(1.2f);
        EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
        director()->end();
        clock_.setTime(kReferenceTime);
    }
}

// The picture is cut at the right edge on windows narrower than it; its title must stay whole on
// every portrait window down to 9:16.
TEST_F(LaunchUpSceneTest, TheTitleStaysInsideTheWindow)
{
    const engine::Size windows[] = {{320, 480}, {540, 960}, {640, 1136}, {768, 1024}, {1152, 2048}};
    for (const engine::Size& window : windows) {
        engine::GLView::sharedOpenGLView()->setFrameSize(window.width, window.height);
        engine::Image picture;
        ASSERT_TRUE(picture.initWithImageFile(GameManager::sharedInstance()->getLaunchUpImageFilePath()));
        const float scale = std::max(window.width / picture.getWidth(), window.height / picture.getHeight());
        const int shown = static_cast<int>(window.width / scale);
        // The title's orange face; the backdrop is purple and its bubbles pale.
        int rightmost = -1;
        const std::vector<unsigned char>& rgba = picture.getData();
        for (int y = 0; y < picture.getHeight(); ++y) {
            for (int x = 0; x < picture.getWidth(); ++x) {
                const unsigned char* p = &rgba[4 * (y * picture.getWidth() + x)];
                if (p[0] > 200 && p[1] > 100 && p[2] < 110) {
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        EXPECT_GT(rightmost, 0) << window.width << "x" << window.height;
        EXPECT_LT(rightmost, shown - 8) << window.width << "x" << window.height;
    }
}

// The picture decoded ahead is shown only when it was decoded for the window the scene opens in.
TEST_F(LaunchUpSceneTest, APictureDecodedAheadIsTheWindowsOwn)
{
    struct Case {
        engine::Size preparedFor;
        engine::Size shownIn;
        engine::Size picture;
    };
    const Case cases[] = {
        {{320, 480}, {320, 480}, {320, 480}},
        {{540, 960}, {540, 960}, {640, 960}},
        {{540, 960}, {320, 480}, {320, 480}},
    };
    for (const Case& c : cases) {
        engine::GLView::sharedOpenGLView()->setFrameSize(c.preparedFor.width, c.preparedFor.height);
        LaunchUpScene::prepareLaunchPicture();
        engine::GLView::sharedOpenGLView()->setFrameSize(c.shownIn.width, c.shownIn.height);
        engine::Scene* scene = LaunchUpScene::scene();
        scene->retain();
        LaunchUpScene* launch = layerOf<LaunchUpScene>(scene);
        ASSERT_NE(launch, nullptr);
        ASSERT_EQ(launch->getChildrenCount(), 1u);
        const auto* picture = dynamic_cast<const engine::Sprite*>(launch->getChildren()[0]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTexture()->getContentSize(), c.picture) << c.shownIn.width << "x" << c.shownIn.height;
        scene->release();
    }
}

// The first frame shows the picture; the menu's atlases go to GL one a frame after it.
TEST_F(LaunchUpSceneTest, TheFirstFrameUploadsNothing)
{
    run<LaunchUpScene>(LaunchUpScene::scene());
    director()->stepFrame(1.0f / 60.0f);
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("CommonObjects"), 0);
    director()->stepFrame(1.0f / 60.0f);
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("CommonObjects"), 1);
}

TEST_F(LaunchUpSceneTest, PictureThatDoesNotDecodeIsLeftOut)
{
    // A "Default.png" of garbage comes first on the search path.
    const std::string override = directory_.path() + "launch/";
    ASSERT_TRUE(files()->createDirectory(override));
    ASSERT_TRUE(files()->writeStringToFile("not a picture", override + "Default.png"));
    files()->setSearchPaths({override, std::string(QUILLORA_ASSET_DIR) + "/"});
    LaunchUpScene* launch = run<LaunchUpScene>(LaunchUpScene::scene());
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->getChildrenCount(), 0u);
    steps(1.2f);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
}

} // namespace

namespace {

TEST_F(LaunchUpSceneTest, TheLoadingStepsCycleTheDotsAndMoveOnAfterTheNinth)
{
    run<LaunchUpScene>(LaunchUpScene::scene());
    steps(1.2f);
    ASSERT_NE(runningLayer<MainMenuScene>(), nullptr);
    // A second launch scene, not shown, with dots of its own.
    auto* loading = new LaunchUpScene();
    engine::Sprite* dots[LaunchUpScene::kLoadingDotCount] = {};
    for (int i = 0; i < LaunchUpScene::kLoadingDotCount; ++i) {
        dots[i] = engine::Sprite::create();
        loading->addChild(dots[i]);
        loading->setLoadingDot(i, dots[i]);
    }
    std::vector<int> shown;
    for (int step = 0; step < 4; ++step) {
        loading->checkLoadingStatus();
        int visible = -1;
        for (int i = 0; i < LaunchUpScene::kLoadingDotCount; ++i)
            visible = dots[i]->isVisible() ? i : visible;
        shown.push_back(visible);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(loading->getTipIndex(), -1) << "no tip is offered";
    for (int step = 4; step < LaunchUpScene::kLoadingSteps; ++step)
        loading->checkLoadingStatus();
    EXPECT_EQ(loading->getLoadingStep(), LaunchUpScene::kLoadingSteps);
    loading->release();
    // No reward video is ever ready here.
    EXPECT_FALSE(LaunchUpScene::shouldEnterFortuneWheelSceneAtStartUp());
}

} // namespace
