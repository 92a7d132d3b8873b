/*
 * Shows a picture over the whole window while the main menu's atlases decode, then picks the next
 * scene and fades to it. The constructor starts the decoding, schedules the uploads, puts up the
 * picture and queues a short delay that ends in onLunchedUp(). That method builds the next scene
 * first and only then stops the uploads and lets the held atlases go. prepareLaunchPicture() can
 * run earlier, so that the constructor finds its picture already decoding. The stepwise loading
 * animation leaves through the same delay, by way of moveOnShortly().
 */
#include "src/menus/LaunchUpScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/SingletonSlot.h"
#include "engine/base/ScopedTimer.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "src/router/AtlasPrefetch.h"
#include "src/router/GameManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/menus/DailyFreeGiftManager.h"
#include "src/menus/MainMenuScene.h"
#include "src/monetisation/AdsManager.h"
#include "src/router/GameServices.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/monetisation/SalesPromotionScene.h"
#include "src/widgets/SceneHolding.h"

#include <algorithm>
#include <memory>

namespace {

// The launch picture, decoded on a worker from the moment the window's size is known.
AtlasPrefetch& preparedPictures()
{
    // Made at the first call and shared: prepareLaunchPicture() starts a decode in it and the
    // constructor takes the result out by path.
    static engine::SingletonSlot<AtlasPrefetch> prepared;
    return *prepared.get([] { return new AtlasPrefetch(); });
}

} // namespace

engine::Scene* LaunchUpScene::scene()
{
    return sceneHolding<LaunchUpScene>();
}

LaunchUpScene::LaunchUpScene()
{
    // The first use of GameManager: this creates it.
    const std::string path = GameManager::sharedInstance()->getLaunchUpImageFilePath();
    // The menu's atlases and pictures decode while the launch image shows, and go to GL one a
    // frame from the frame after the first: the first shows the picture at once, and the frame
    // that builds the menu only builds.
    GameManager::sharedInstance()->prepareAtlasesOf(GameManager::SceneTypeMainMenu);
    GameManager::sharedInstance()->sceneTextures().decodePreparedFiles();
    schedule(
        [this](float) {
            if (!pictureShown_) {
                pictureShown_ = true;
                return;
            }
            // A false result ends the schedule; onLunchedUp() ends it too, in case the delay runs
            // out first.
            if (!GameManager::sharedInstance()->sceneTextures().uploadNextPreparedFile(true))
                unschedule("upload");
        },
        "upload");
    // When take() yields null, the file is decoded here instead. If that fails as well, the scene
    // stays without a picture but still moves on.
    std::unique_ptr<engine::Image> image = preparedPictures().take(path);
    if (image == nullptr) {
        image = std::make_unique<engine::Image>();
        if (!image->initWithImageFile(path))
            image.reset();
    }
    engine::Texture2D* texture = image != nullptr ? engine::Texture2D::createWithImage(image.get()) : nullptr;
    image.reset();
    if (texture != nullptr) {
        engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
        const engine::Size visible = engine::Director::sharedDirector()->getVisibleSize();
        const engine::Size size = texture->getContentSize();
        picture->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        picture->setPosition(engine::Vec2(0.0f, 0.0f));
        // The larger ratio makes the picture cover the window. A 1000 x 1600 texture in a 400 x
        // 800 window gives max(0.4, 0.5) = 0.5, so it shows at 500 x 800 and, anchored at the
        // lower left, runs 100 past the right edge.
        picture->setScale(std::max(visible.width / size.width, visible.height / size.height));
        addChild(picture);
    }
    moveOnShortly();
}

void LaunchUpScene::prepareLaunchPicture()
{
    preparedPictures().start(GameManager::getLaunchUpImageFilePath());
}

LaunchUpScene::~LaunchUpScene()
{
    // Ends the references that setLoadingDot() and checkLoadingStatus() took with retain().
    for (engine::Sprite*& dot : loadingDots_)
        deleteSprite(dot);
    deleteSprite(loadingNode_);
    deleteSprite(tipSeparator_);
    deleteSprite(tipLabel_);
}

void LaunchUpScene::moveOnShortly()
{
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { onLunchedUp(); })}));
}

void LaunchUpScene::setLoadingDot(int index, engine::Sprite* dot)
{
    if (index < 0 || index >= kLoadingDotCount || loadingDots_[index] == dot)
        return;
    // The new dot is retained before the old one is let go. Null only empties the place.
    if (dot != nullptr)
        dot->retain();
    deleteSprite(loadingDots_[index]);
    loadingDots_[index] = dot;
}

void LaunchUpScene::checkLoadingStatus()
{
    // The tip index and the separator never come in the same step: the separator waits for a later
    // call that finds the index set. If its frame is missing, the next step tries again.
    if (tipIndex_ < 0) {
        tipIndex_ = GameManager::services().getLoadingTipIndex();
    } else if (tipSeparator_ == nullptr) {
        tipSeparator_ = engine::Sprite::createWithSpriteFrameName("tip_seperator.png");
        if (tipSeparator_ != nullptr) {
            tipSeparator_->retain();
            tipSeparator_->setPosition(tipPosition_);
            addChild(tipSeparator_);
        }
    }
    ++loadingStep_;
    // The index starts at 3, so the first step gives (3 + 1) % 4 = 0 and shows the first dot; 3
    // itself matches no dot.
    loadingDotIndex_ = (loadingDotIndex_ + 1) % 4;
    for (int i = 0; i < kLoadingDotCount; ++i)
        if (loadingDots_[i] != nullptr)
            loadingDots_[i]->setVisible(i == loadingDotIndex_);
    if (loadingStep_ >= kLoadingSteps) {
        unschedule("checkLoadingStatus");
        moveOnShortly();
    }
}

bool LaunchUpScene::shouldEnterFortuneWheelSceneAtStartUp()
{
    return DailyFreeGiftManager::sharedInstance()->getRemainedGiftCount() >= 1 &&
           AdsManager::sharedInstance()->isRewardVideoAdsReadyToPlay();
}

void LaunchUpScene::onLunchedUp()
{
    engine::ScopedTimer timer("build of the scene after the launch");
    SalesPromotionManager* promotions = SalesPromotionManager::sharedInstance();
    UserDataManager* settings = UserDataManager::sharedInstance();
    engine::Scene* next = nullptr;
    // Package three is asked first and wins when both are due. Each promotion branch updates its
    // settings before its scene is built.
    if (promotions->shouldShowPromotionPackageThreeDialogAtLaunchUp()) {
        settings->renewPromotionCoolDownPeriodStartTime();
        settings->increaseCloseStoreWithoutPurchaseCountWhenLaunchUpPromotionDialogClosed();
        next = SalesPromotionScene::sceneAtLaunchUp();
    } else if (promotions->shouldShowPromotionPackageFourDialogAtLaunchUp()) {
        settings->renewPromotionCoolDownPeriodStartTime();
        settings->increaseSalesPromotionPackage4ShowUpCount();
        next = SalesPromotionScene::sceneAtLaunchUp();
    } else {
        next = MainMenuScene::scene();
    }
    // The scene holds what it loaded; what the launch put into GL for it is let go.
    unschedule("upload");
    GameManager::sharedInstance()->sceneTextures().releaseHeldAtlases();
    engine::Director::sharedDirector()->replaceScene(engine::TransitionFade::create(0.8f, next));
}
