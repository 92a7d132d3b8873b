/*
 * Checks the overlays, back button, background and sprite helpers of the scene base class. The
 * fixture runs a bare UIBaseScene without children, so the child count shows what a helper adds.
 * Overlays must be created before showing or hiding them has an effect. Animated helpers are
 * checked by stepping frames to points before and after the end of their action.
 */
#include "MenusFixture.h"

#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "src/gameui/UIBaseScene.h"

namespace {

class UIBaseSceneTest : public MenusFixture {
protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        // Loaded up front, because the tests create sprites by frame name and such names are
        // looked up in a cache.
        game()->loadCommonObjectsTextureToCache();
        engine::Scene* scene = engine::Scene::create();
        base_ = new UIBaseScene();
        scene->addChild(base_);
        // The reference from new is given back once addChild() has taken its own, so the scene
        // owns the node and base_ is just borrowed.
        base_->release();
        director()->runWithScene(scene);
    }

    UIBaseScene* base_ = nullptr;
};

TEST_F(UIBaseSceneTest, OverlaysThatWereNeverMadeIgnoreEveryCall)
{
    base_->showBlackMask();
    base_->hideBlackMask();
    base_->fadeOutBlackMask();
    base_->showWaitingIndicator();
    base_->hideWaitingIndicator();
    // Showing an overlay does not create it on demand.
    EXPECT_EQ(base_->getChildrenCount(), 0u);
}

TEST_F(UIBaseSceneTest, BlackMaskIsMadeOnceAndFadesInAndOut)
{
    base_->createBlackMask();
    engine::LayerColor* mask = base_->getBlackMask().layer();
    ASSERT_NE(mask, nullptr);
    // A second call must keep the existing layer; another one on top would darken the scene twice.
    base_->createBlackMask();
    EXPECT_EQ(base_->getBlackMask().layer(), mask);
    EXPECT_EQ(base_->getChildrenCount(), 1u);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_EQ(mask->getZOrder(), 254);

    base_->showBlackMask();
    EXPECT_TRUE(mask->isVisible());
    steps(0.25f);
    // The fade ends within a quarter of a second at 150 of 255, so the scene still shows through.
    EXPECT_EQ(mask->getOpacity(), 150);
    base_->fadeOutBlackMask();
    steps(0.25f);
    EXPECT_EQ(mask->getOpacity(), 0);
    // Fading out leaves the layer visible at opacity 0; switching it off is the separate step of
    // hideBlackMask().
    EXPECT_TRUE(mask->isVisible());
    base_->hideBlackMask();
    EXPECT_FALSE(mask->isVisible());
}

TEST_F(UIBaseSceneTest, WaitingIndicatorSpinsUntilHidden)
{
    base_->createWaitIndicator();
    engine::Sprite* spinner = base_->getWaitIndicator();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(kWidth / 2, kHeight / 2));
    base_->showWaitingIndicator();
    steps(1.0f);
    // Half a turn per second, with one degree of tolerance for the frame steps.
    EXPECT_NEAR(spinner->getRotation(), 180.0f, 1.0f);
    base_->hideWaitingIndicator();
    EXPECT_FALSE(spinner->isVisible());
    // Hiding must also stop the rotation, or it would go on turning an unseen sprite.
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 0u);
}

TEST_F(UIBaseSceneTest, BackButtonTouchesTheTopLeftCorner)
{
    base_->addBackButton();
    ASSERT_NE(base_->getBackButton(), nullptr);
    // The edges of the box are compared, so the result does not depend on the anchor. The y axis
    // points up, which makes the largest y the top.
    const engine::Rect box = base_->getBackButton()->boundingBox();
    EXPECT_NEAR(box.getMinX(), 0.0f, 0.01f);
    EXPECT_NEAR(box.getMaxY(), kHeight, 0.01f);
    EXPECT_EQ(base_->getBackButtonPosition(), base_->getBackButton()->getPosition());
    EXPECT_TRUE(UIBaseScene::isTouchedButton(base_->getBackButton(), base_->getBackButtonPosition()));
    // A hidden button is never touched.
    base_->getBackButton()->setVisible(false);
    EXPECT_FALSE(UIBaseScene::isTouchedButton(base_->getBackButton(), base_->getBackButtonPosition()));
    // A missing button counts as not touched, so a caller may ask before one is made.
    EXPECT_FALSE(UIBaseScene::isTouchedButton(nullptr, base_->getBackButtonPosition()));
}

TEST_F(UIBaseSceneTest, BackgroundPictureIsStretchedToTheWindow)
{
    // "Default.png" is 320 x 480, the window's size: no scale at all.
    base_->addBackgroundImage("Default.png");
    ASSERT_EQ(base_->getChildrenCount(), 1u);
    const engine::Node* picture = base_->getChildren()[0];
    EXPECT_EQ(picture->getScaleX(), 1.0f);
    EXPECT_EQ(picture->getScaleY(), 1.0f);
    // Another size is stretched, not cropped.
    base_->addBackgroundImage("Default@2x.png");
    // The second picture joins the first instead of replacing it, so it is child 1.
    const engine::Rect box = base_->getChildren()[1]->boundingBox();
    EXPECT_NEAR(box.size.width, kWidth, 0.01f);
    EXPECT_NEAR(box.size.height, kHeight, 0.01f);
}

TEST_F(UIBaseSceneTest, MovesTakeDistanceOverSpeed)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("OrangeBall.png");
    base_->addChild(sprite);
    sprite->setScale(0.7f);
    int done = 0;
    // 100 points at 100 per second take one second: not done at 0.5, done at 1.05. The negative
    // scale means that the sprite keeps its own 0.7.
    base_->moveSpriteToPosition(sprite, engine::Vec2(100, 0), 100.0f, -1.0f, [&] { ++done; });
    steps(0.5f);
    EXPECT_EQ(done, 0);
    steps(0.55f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(100, 0));
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.7f);

    // Half the distance at the same speed takes 0.5 seconds, and a positive scale is reached along
    // with the position.
    base_->moveSpriteToPosition(sprite, engine::Vec2(100, 50), 100.0f, 2.0f, [&] { ++done; });
    steps(0.55f);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f);
}

TEST_F(UIBaseSceneTest, DeleteSpriteRemovesReleasesAndNulls)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("OrangeBall.png");
    // deleteSprite() gives back a reference of the caller's besides removing the sprite from its
    // parent. Without this retain the count would fall one too far.
    sprite->retain();
    base_->addChild(sprite);
    UIBaseScene::deleteSprite(sprite);
    EXPECT_EQ(sprite, nullptr);
    EXPECT_EQ(base_->getChildrenCount(), 0u);
    // The pointer is passed by reference and is null by now, so a repeated call must do nothing.
    UIBaseScene::deleteSprite(sprite);
}

} // namespace
