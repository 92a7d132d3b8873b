/*
 * Checks the house ad picture from both ends: through a UIBaseScene that has no picture, and
 * directly on an InterstitialAdsLayer, first without and then with a sprite. The longest test runs
 * a scene under the director at 60 frames a second, sends touches through the director's
 * dispatcher and reads the outcome from a delegate that records its notices. The expected
 * positions rest on the 540 x 960 frame that the fixture sets before each test, and the button's
 * also on the UI scale.
 */
#include "src/foundation/ScreenAdapter.h"
#include "src/gameui/InterstitialAdsLayer.h"
#include "src/gameui/InterstitialAdsLayerDelegate.h"
#include "src/gameui/UIBaseScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class HouseAdLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::GLView::sharedOpenGLView()->setFrameSize(540, 960);
        engine::Director::sharedDirector()->setOpenGLView(engine::GLView::sharedOpenGLView());
    }
    // Autoreleased objects of one test are let go here, before the next one starts.
    void TearDown() override { engine::AutoreleasePool::current().drain(); }
};

} // namespace

TEST_F(HouseAdLayerTest, WithoutAPictureTheHouseAdIsNeverShown)
{
    auto scene = std::make_unique<UIBaseScene>();
    // The scene may have children of its own, so the test compares with this count and not with
    // zero.
    const size_t children = scene->getChildrenCount();
    scene->presentInAppPushImage();
    EXPECT_EQ(scene->getInterstitialAdsLayer(), nullptr) << "a layer that is not ready is not kept";
    EXPECT_EQ(scene->getChildrenCount(), children) << "nothing is added";
    // Whatever the call left autoreleased is gone after this, so closing and destroying below run
    // with no layer at all and must change nothing.
    engine::AutoreleasePool::current().drain();
    scene->closeHalvornInterstitialAds();
    scene->destroyHalvornInterstitialLayer();
    EXPECT_EQ(scene->getChildrenCount(), children);
}

TEST_F(HouseAdLayerTest, TheLayerIsNeverReadyAndItsPictureActionsNeedAPicture)
{
    InterstitialAdsLayer* layer = InterstitialAdsLayer::createInstance();
    EXPECT_FALSE(layer->isReadyToShowAds());
    layer->presentAdsImage();
    layer->closeAdsImage();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // The middle of the window, which a fitted picture would cover: only the missing picture makes
    // both hit tests fail.
    EXPECT_FALSE(layer->isTouchedInAppPushImageCloseButton(engine::Vec2(270, 480)));
    EXPECT_FALSE(layer->isTouchedInAppPushImage(engine::Vec2(270, 480)));
    EXPECT_TRUE(layer->onTouchBegan(nullptr)) << "it claims every touch while it takes touches";
    layer->onTouchEnded(nullptr);
}

namespace {

// Keeps the notices in the order they come, so a test can check their sequence and that none came
// twice.
class RecordingAdDelegate : public InterstitialAdsLayerDelegate {
public:
    void onInAppPushImagePresented() override { notices_.push_back("presented"); }
    void onInAppPushImageCloseButtonClicked() override { notices_.push_back("close clicked"); }
    void onInAppPushImageClosed() override { notices_.push_back("closed"); }
    void onInAppPushImageClicked() override { notices_.push_back("clicked"); }
    std::vector<std::string> notices_;
};

} // namespace

TEST_F(HouseAdLayerTest, APictureSlidesInFittedToTheWindowAndItsCloseButtonSlidesItOut)
{
    engine::FileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILLORA_ASSET_DIR) + "/"});
    engine::SpriteFrameCache::sharedInstance().addSpriteFramesWithFile("CommonObjects.plist");
    engine::Director* director = engine::Director::sharedDirector();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    InterstitialAdsLayer* layer = InterstitialAdsLayer::createInstance();
    scene->addChild(layer);
    RecordingAdDelegate delegate;
    layer->setDelegate(&delegate);
    layer->enableTouch();
    // A tall picture: fitted by the window's height (960 / 1200), not its width (540 / 270).
    engine::Sprite* picture = engine::Sprite::create();
    picture->setContentSize(engine::Size(270, 1200));
    layer->setAdsImage(picture);
    // Adding a half rounds to the nearest frame, so a product just under a whole number loses
    // none: 0.45 s is 27 frames, 0.1 s is 6.
    auto steps = [director](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            director->stepFrame(1.0f / 60.0f);
    };

    layer->presentAdsImage();
    EXPECT_EQ(picture->getParent(), layer);
    EXPECT_EQ(picture->getZOrder(), 1024);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.8f);
    // At scale 0.8 the picture is 960 high, so centred at y -480 its top edge just touches the
    // window's bottom.
    EXPECT_EQ(picture->getPosition(), engine::Vec2(270, -480)) << "below the window";
    const float u = ScreenAdapter::sharedInstance()->getUiScale();
    engine::Sprite* close = layer->getCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getParent(), picture);
    // The button is a child of the picture, so its place is in the picture's unscaled 270 x 1200
    // space, 40 UI units in from the top right corner.
    EXPECT_FLOAT_EQ(close->getPositionX(), 270 - 40 * u);
    EXPECT_FLOAT_EQ(close->getPositionY(), 1200 - 40 * u);
    // Dividing by the picture's 0.8 cancels the scale inherited from the parent, which leaves the
    // button at 0.75 UI units on screen.
    EXPECT_FLOAT_EQ(close->getScale(), 0.75f / 0.8f * u);
    // No notice after 27 frames, but one after 33: the slide in ends between 0.45 s and 0.55 s.
    steps(0.45f);
    EXPECT_TRUE(delegate.notices_.empty());
    steps(0.1f);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(270, 480));
    EXPECT_EQ(delegate.notices_, std::vector<std::string>{"presented"});

    // A release inside the picture away from the button is a click on the ad.
    const engine::Vec2 button = picture->convertToWorldSpace(close->getPosition());
    // The offset is 49 on both axes, about 69 along the diagonal, yet it hits: the touch area is a
    // square reaching some 50 UI units each way, not a circle.
    EXPECT_TRUE(layer->isTouchedInAppPushImageCloseButton(button + engine::Vec2(49 * u, -49 * u)));
    EXPECT_FALSE(layer->isTouchedInAppPushImageCloseButton(button + engine::Vec2(51 * u, 0)));
    EXPECT_TRUE(layer->isTouchedInAppPushImage(engine::Vec2(270, 480)));
    // The picture is 270 * 0.8 = 216 wide around x 270, so it spans 162 to 378.
    EXPECT_FALSE(layer->isTouchedInAppPushImage(engine::Vec2(20, 480))) << "beside the picture";
    director->getTouchDispatcher()->touchBegan(0, engine::Vec2(270, 300));
    director->getTouchDispatcher()->touchEnded(0, engine::Vec2(270, 300));
    EXPECT_EQ(delegate.notices_, (std::vector<std::string>{"presented", "clicked"}));

    // The button lies inside the picture too, so it has to win over the picture; the full list at
    // the end shows that this tap gave no second "clicked".
    director->getTouchDispatcher()->touchBegan(0, button);
    director->getTouchDispatcher()->touchEnded(0, button);
    EXPECT_EQ(delegate.notices_.back(), "close clicked");
    steps(0.25f);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(270, -480));
    EXPECT_EQ(delegate.notices_.back(), "close clicked") << "closed 0.2 s after it is out";
    steps(0.2f);
    EXPECT_EQ(delegate.notices_, (std::vector<std::string>{"presented", "clicked", "close clicked", "closed"}));
    // The delegate is a local of this test, while the layer may live until the pool is drained in
    // TearDown, so the layer must drop its pointer first.
    layer->setDelegate(nullptr);
    director->end();
}
