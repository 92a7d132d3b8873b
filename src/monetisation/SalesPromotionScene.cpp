#include "src/monetisation/SalesPromotionScene.h"

#include "src/router/GameManager.h"
#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/SalesPromotionDialogPackageThree.h"
#include "src/gameui/PlayNodes.h"
#include "src/widgets/GrayscaleSprite.h"
#include "src/widgets/SceneHolding.h"

#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

#include <utility>

engine::Scene* SalesPromotionScene::sceneAtLaunchUp() { return sceneHolding<SalesPromotionScene>(kShowUpFromLaunchUp); }

engine::Scene* SalesPromotionScene::sceneBeforeEnterLevel()
{
    return sceneHolding<SalesPromotionScene>(kShowUpFromBeforeEnterLevel);
}

engine::Scene* SalesPromotionScene::sceneFromLeaderboardDialogStarterPack()
{
    return sceneHolding<SalesPromotionScene>(kShowUpFromLeaderboardStarterPack);
}

engine::Scene* SalesPromotionScene::sceneFromLevelSelectSceneStarterPack()
{
    return sceneHolding<SalesPromotionScene>(kShowUpFromLevelSelectStarterPack);
}

std::string SalesPromotionScene::backgroundFileForLevel(int level)
{
    const int world = (level / 11) % 11 + 1;
    return (world <= 9 ? "background0" : "background") + std::to_string(world) + ".png";
}

SalesPromotionScene::SalesPromotionScene(ShowUpFrom from) : showUpFrom_(from)
{
    GameManager* game = GameManager::sharedInstance();
    game->loadCommonObjectsTextureToCache();
    addBackgroundImage(from == kShowUpFromBeforeEnterLevel ? backgroundFileForLevel(game->currentLevelIndex_)
                                                           : "background00.png");
    dialogNode_ = engine::Node::create();
    addChild(dialogNode_, 4);
    createBlackMask();
    createWaitIndicator();
    if (from == kShowUpFromLaunchUp || from == kShowUpFromBeforeEnterLevel) {
        createPackageThreeDialog();
    } else {
        addPlaceholder("SalesPromotionScene");
    }
    createPowerUpCounters();
    schedule([this](float dt) { tick(dt); }, "tick");
    runInFuture([this] { showUp(); }, kShowUpDelay);
}

SalesPromotionScene::~SalesPromotionScene() = default;

void SalesPromotionScene::createPackageThreeDialog()
{
    packageThreeDialog_ = showUpFrom_ == kShowUpFromLaunchUp ? SalesPromotionDialogPackageThree::createWhenLaunchUp()
                                                             : SalesPromotionDialogPackageThree::createBeforeEnterNewLevel();
    dialogNode_->addChild(packageThreeDialog_);
    packageThreeDialog_->setCallbackWhenCloseButtonClicked([this] {
        packageThreeDialog_->hide();
        runInFuture([this] { leave(); }, kLeaveAfterCloseDelay);
    });
    packageThreeDialog_->setCallbackWhenPurchaseButtonClicked([this] { onPackageThreePurchased(); });
}

void SalesPromotionScene::createPowerUpCounters()
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    const float u = ScreenAdapter::sharedInstance()->uiScale;
    const float w = engine::Director::sharedDirector()->getWinSize().width;
    const bool vortelWindUnlocked = settings->isVortelWindUnlocked();
    vortelWindIcon_ = vortelWindUnlocked ? PlayNodes::sprite("VortelWindIcon.png")
                                         : GrayscaleSprite::createWithSpriteFrameName("VortelWindIcon.png");
    if (vortelWindIcon_ == nullptr) {
        vortelWindIcon_ = PlayNodes::sprite("VortelWindIcon.png");
    }
    vortelWindIcon_->setPosition(0.7f * w - 50.0f * u, 50.0f * u);
    vortelWindIcon_->setScale(0.5f * u);
    addChild(vortelWindIcon_, 1);
    laserAimIcon_ = PlayNodes::sprite("TargetIcon.png");
    laserAimIcon_->setPosition(0.7f * w + 50.0f * u, 50.0f * u);
    laserAimIcon_->setScale(0.5f * u);
    addChild(laserAimIcon_, 1);
    const float o = 0.25f * vortelWindIcon_->getContentSize().width * 0.5f * u;
    auto addCounter = [this, u, o](engine::Sprite* icon) {
        engine::LabelBMFont* label = PlayNodes::label("", "GreenDigitFont.fnt");
        label->setScale(0.8f * 0.5f * u);
        label->setPosition(icon->getPosition() + engine::Vec2(o, -o));
        addChild(label, 1);
        return label;
    };
    if (vortelWindUnlocked) {
        vortelWindCountLabel_ = addCounter(vortelWindIcon_);
    }
    laserAimCountLabel_ = addCounter(laserAimIcon_);
    updateVortelWindCountLabel();
    updateLaserAimCountLabel();
}

void SalesPromotionScene::updateVortelWindCountLabel()
{
    if (vortelWindCountLabel_ != nullptr) {
        vortelWindCountLabel_->setString("x" + std::to_string(UserDataManager::sharedInstance()->getVortelWindCount()));
    }
}

void SalesPromotionScene::updateLaserAimCountLabel()
{
    if (laserAimCountLabel_ != nullptr) {
        laserAimCountLabel_->setString("x" + std::to_string(UserDataManager::sharedInstance()->getLaserAimCount()));
    }
}

void SalesPromotionScene::showUp()
{
    if (packageThreeDialog_ == nullptr) {
        return;
    }
    if (showUpFrom_ == kShowUpFromLaunchUp) {
        packageThreeDialog_->showUpWhenLaunchUp(this);
    } else {
        packageThreeDialog_->showUpWhenFirstTimeEnterNewWorld(this);
    }
}

void SalesPromotionScene::onPackageThreePurchased()
{
    SalesPromotionDialogPackageThree* dialog = packageThreeDialog_;
    dialog->disableTouch();
    dialog->logClickPurchaseButtonEvent();
    AndroidBackKeyManager::sharedInstance()->pushEmptyCallback();
    dialog->onPurchaseSuccess();
    runInFuture(
        [this, dialog] {
            SoundManager::sharedInstance()->playPurchaseSuccessSound();
            dialog->giveItemToPlayerWhenPurchaseSuccess();
            dialog->logPurchaseSuccessEvent();
            // The counters show the grant at once until icons can fly to them.
            updateVortelWindCountLabel();
            updateLaserAimCountLabel();
            runInFuture(
                [this] {
                    AndroidBackKeyManager::sharedInstance()->popCallback();
                    leave();
                },
                kLeaveAfterGrantDelay);
        },
        kGrantDelay);
}

void SalesPromotionScene::leave()
{
    GameManager* game = GameManager::sharedInstance();
    if (showUpFrom_ == kShowUpFromBeforeEnterLevel) {
        game->enterGameSceneFromSalesPromotionScene();
    } else {
        game->backToMainMenuScene();
    }
}

void SalesPromotionScene::runInFuture(std::function<void()> callback, float delay)
{
    queue_.runInFuture(std::move(callback), delay);
}

void SalesPromotionScene::tickQueuedFunctions(float dt) { queue_.tickQueuedFunctions(dt); }

void SalesPromotionScene::tick(float dt) { tickQueuedFunctions(dt); }

void SalesPromotionScene::addFlyIconToScene(engine::Node* sprite) { dialogNode_->addChild(sprite, 2); }
