#include "src/gameui/InterstitialAdsLayer.h"
#include "src/gameui/UIBaseScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/touch/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class HouseAdLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::GLView::sharedOpenGLView()->setFrameSize(540, 960);
        engine::Director::sharedDirector()->setOpenGLView(engine::GLView::sharedOpenGLView());
    }
    void TearDown() override { engine::AutoreleasePool::current().drain(); }
};

} // namespace

TEST_F(HouseAdLayerTest, WithoutAPictureTheHouseAdIsNeverShown)
{
    auto scene = std::make_unique<UIBaseScene>();
    const size_t children = scene->getChildrenCount();
    scene->presentInAppPushImage();
    EXPECT_EQ(scene->interstitialAdsLayer_, nullptr) << "a layer that is not ready is not kept";
    EXPECT_EQ(scene->getChildrenCount(), children) << "nothing is added";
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
    EXPECT_FALSE(layer->isTouchedInAppPushImageCloseButton(engine::Vec2(270, 480)));
    EXPECT_FALSE(layer->isTouchedInAppPushImage(engine::Vec2(270, 480)));
    EXPECT_TRUE(layer->onTouchBegan(nullptr)) << "it claims every touch while it takes touches";
    layer->onTouchEnded(nullptr);
}
