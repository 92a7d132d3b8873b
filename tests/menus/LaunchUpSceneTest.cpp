#include "MenusFixture.h"

#include "engine/sprites/Sprite.h"
#include "src/menus/LaunchUpScene.h"
#include "src/menus/MainMenuScene.h"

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
