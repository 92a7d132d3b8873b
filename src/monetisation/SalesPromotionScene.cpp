#include "src/monetisation/SalesPromotionScene.h"

#include "src/router/GameManager.h"
#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/SalesPromotionDialogPackageThree.h"
#include "src/monetisation/SalesPromotionDialogStarterPackage.h"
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
        createStarterPackDialog();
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

void SalesPromotionScene::createStarterPackDialog()
{
    starterPackDialog_ = new SalesPromotionDialogStarterPackage();
    starterPackDialog_->init();
    starterPackDialog_->autorelease();
    dialogNode_->addChild(starterPackDialog_);
    starterPackDialog_->setCallbackWhenCloseButtonClicked([this] {
        starterPackDialog_->hide();
        runInFuture([this] { leave(); }, kLeaveAfterStarterPackCloseDelay);
    });
    starterPackDialog_->setCallbackWhenPurchaseButtonClicked([this] { onStarterPackPurchased(); });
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
    switch (showUpFrom_) {
    case kShowUpFromLaunchUp: packageThreeDialog_->showUpWhenLaunchUp(this); break;
    case kShowUpFromBeforeEnterLevel: packageThreeDialog_->showUpWhenFirstTimeEnterNewWorld(this); break;
    case kShowUpFromLeaderboardStarterPack: starterPackDialog_->showUp(this, 0); break;
    case kShowUpFromLevelSelectStarterPack: starterPackDialog_->showUp(this, 1); break;
    }
}

template <typename Dialog>
void SalesPromotionScene::runPurchase(Dialog* dialog, std::function<void()> afterGrant)
{
    dialog->disableTouch();
    dialog->logClickPurchaseButtonEvent();
    AndroidBackKeyManager::sharedInstance()->pushEmptyCallback();
    dialog->onPurchaseSuccess();
    runInFuture(
        [this, dialog, afterGrant = std::move(afterGrant)] {
            SoundManager::sharedInstance()->playPurchaseSuccessSound();
            dialog->giveItemToPlayerWhenPurchaseSuccess();
            dialog->logPurchaseSuccessEvent();
            // The counters show the grant at once until icons can fly to them.
            updateVortelWindCountLabel();
            updateLaserAimCountLabel();
            afterGrant();
        },
        kGrantDelay);
}

void SalesPromotionScene::leaveAfterPurchase(float delay)
{
    runInFuture(
        [this] {
            AndroidBackKeyManager::sharedInstance()->popCallback();
            leave();
        },
        delay);
}

void SalesPromotionScene::onPackageThreePurchased()
{
    runPurchase(packageThreeDialog_, [this] { leaveAfterPurchase(kLeaveAfterGrantDelay); });
}

void SalesPromotionScene::onStarterPackPurchased()
{
    runPurchase(starterPackDialog_, [] {});
    leaveAfterPurchase(kLeaveAfterGrantDelay);
}

void SalesPromotionScene::leave()
{
    GameManager* game = GameManager::sharedInstance();
    switch (showUpFrom_) {
    case kShowUpFromLaunchUp: game->backToMainMenuScene(); break;
    case kShowUpFromBeforeEnterLevel: game->enterGameSceneFromSalesPromotionScene(); break;
    case kShowUpFromLeaderboardStarterPack: game->backToMainMenuSceneAndShowLeaderboard(); break;
    case kShowUpFromLevelSelectStarterPack: game->backToLevelSelectSceneFromSalesPromotionScene(); break;
    }
}

void SalesPromotionScene::runInFuture(std::function<void()> callback, float delay)
{
    queue_.runInFuture(std::move(callback), delay);
}

void SalesPromotionScene::tickQueuedFunctions(float dt) { queue_.tickQueuedFunctions(dt); }

void SalesPromotionScene::tick(float dt)
{
    tickQueuedFunctions(dt);
    if (starterPackDialog_ != nullptr)
        starterPackDialog_->tick(dt);
}

void SalesPromotionScene::addFlyIconToScene(engine::Node* sprite) { dialogNode_->addChild(sprite, 2); }
