/*
 * Builds one offer dialog, runs its purchase sequence and routes to the next scene, all steered by
 * the entry kind in showUpFrom_. The constructor creates the dialog, the counters and the icon
 * manager, then queues showUp(). The dialog's button callbacks either hide it or grant goods
 * through runPurchase(), and both paths end in a queued leave(). Timed steps share queue_, which
 * the scheduled tick advances, so a delayed step waits for as long as the scene is not ticked.
 * Counter labels take their numbers from the user settings, not from the dialog.
 */
#include "src/monetisation/SalesPromotionScene.h"

#include "src/router/GameManager.h"
#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/SalesPromotionDialogPackageThree.h"
#include "src/monetisation/SalesPromotionDialogStarterPackage.h"
#include "src/gameui/FlyPowerUpIconManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/widgets/GrayscaleSprite.h"
#include "src/widgets/SceneHolding.h"

#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

#include <utility>

// The four factories differ just in the entry kind they pass on, which then fixes the dialog, the
// background and the exit.
engine::Scene* SalesPromotionScene::sceneAtLaunchUp()
{
    return sceneHolding<SalesPromotionScene>(kShowUpFromLaunchUp);
}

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
    // Eleven levels share a world and the worlds repeat after eleven: level 10 gives 1, level 11
    // gives 2, level 120 gives 11 and level 121 gives 1 again.
    const int world = (level / 11) % 11 + 1;
    // Worlds up to 9 get a leading zero, so the names run from background01.png to
    // background11.png.
    return (world <= 9 ? "background0" : "background") + std::to_string(world) + ".png";
}

SalesPromotionScene::SalesPromotionScene(ShowUpFrom from) : showUpFrom_(from)
{
    GameManager* game = GameManager::sharedInstance();
    game->loadCommonObjectsTextureToCache();
    // The upcoming level's world is shown just before a level; the other three entries share one
    // fixed picture.
    addBackgroundImage(from == kShowUpFromBeforeEnterLevel ? backgroundFileForLevel(game->getCurrentLevelIndex())
                                                           : "background00.png");
    dialogNode_ = engine::Node::create();
    // Layer 4 lies above the counters at layer 1. Flying icons are added to this node too, so they
    // pass over the counters they land on.
    addChild(dialogNode_, 4);
    createBlackMask();
    createWaitIndicator();
    // One dialog is created and the other pointer stays null, so code that uses a dialog must go
    // by showUpFrom_ or test the pointer first.
    if (from == kShowUpFromLaunchUp || from == kShowUpFromBeforeEnterLevel) {
        createPackageThreeDialog();
    } else {
        createStarterPackDialog();
    }
    createPowerUpCounters();
    flyIcons_ = std::make_unique<FlyPowerUpIconManager>(this);
    schedule([this](float dt) { tick(dt); }, "tick");
    // Queued, not called: the dialog appears kShowUpDelay after the tick starts running.
    runInFuture([this] { showUp(); }, kShowUpDelay);
}

// The icons leave the node tree with the manager; the pending calls are dropped after it.
SalesPromotionScene::~SalesPromotionScene()
{
    flyIcons_.reset();
}

void SalesPromotionScene::createPackageThreeDialog()
{
    packageThreeDialog_ = showUpFrom_ == kShowUpFromLaunchUp
                              ? SalesPromotionDialogPackageThree::createWhenLaunchUp()
                              : SalesPromotionDialogPackageThree::createBeforeEnterNewLevel();
    dialogNode_->addChild(packageThreeDialog_);
    packageThreeDialog_->setCallbackWhenCloseButtonClicked([this] {
        packageThreeDialog_->hide();
        // The scene stays for 0.3 s after hide(), which gives the dialog time to go before the
        // scene changes.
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
        // Same order as for the other dialog, with a longer wait of 0.5 s between hiding and
        // leaving.
        runInFuture([this] { leave(); }, kLeaveAfterStarterPackCloseDelay);
    });
    starterPackDialog_->setCallbackWhenPurchaseButtonClicked([this] { onStarterPackPurchased(); });
}

void SalesPromotionScene::createPowerUpCounters()
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    const float u = ScreenAdapter::sharedInstance()->getUiScale();
    const float w = engine::Director::sharedDirector()->getWinSize().width;
    const bool vortelWindUnlocked = settings->isVortelWindUnlocked();
    // While the power-up is locked its icon is grey and gets no count label, so
    // vortelWindCountLabel_ stays null.
    vortelWindIcon_ = vortelWindUnlocked ? PlayNodes::sprite("VortelWindIcon.png")
                                         : GrayscaleSprite::createWithSpriteFrameName("VortelWindIcon.png");
    // A failed grey sprite falls back to the coloured one, because the lines below and the icon
    // flights use the pointer unchecked.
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
    // A quarter of the icon's drawn width, which is its content width times 0.5 * u. With a width
    // of 100 and u = 1 the label sits 12.5 right of and below the icon's centre. The laser counter
    // uses the same offset, so both labels line up.
    const float o = 0.25f * vortelWindIcon_->getContentSize().width * 0.5f * u;
    auto addCounter = [this, u, o](engine::Sprite* icon) {
        // Labels start empty; the two update calls at the end of the method fill them in.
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
    // The label is missing while the power-up is locked, and the call after a flight comes here
    // regardless of that.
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
    // Each case uses the dialog the constructor built for that entry kind.
    switch (showUpFrom_) {
    case kShowUpFromLaunchUp:
        packageThreeDialog_->showUpWhenLaunchUp(this);
        break;
    case kShowUpFromBeforeEnterLevel:
        packageThreeDialog_->showUpWhenFirstTimeEnterNewWorld(this);
        break;
    case kShowUpFromLeaderboardStarterPack:
    case kShowUpFromLevelSelectStarterPack:
        starterPackDialog_->showUp(this, getStarterPackStatisticShowUpSourceValue());
        break;
    }
}

int SalesPromotionScene::getStarterPackStatisticShowUpSourceValue() const
{
    switch (showUpFrom_) {
    case kShowUpFromLeaderboardStarterPack:
        return 0;
    case kShowUpFromLevelSelectStarterPack:
        return 1;
    default:
        return -1;
    }
}

void SalesPromotionScene::setShowUpBeforeEnterClassicLevel()
{
    // Changes the recorded entry alone: a later showUp() and leave() follow it, while the dialog
    // and background already built stay as they are.
    showUpFrom_ = kShowUpFromBeforeEnterLevel;
}

// Shared by both dialog types, which need the same method names but no common interface. The
// caller must also arrange one leaveAfterPurchase(), since the back-key entry pushed here is
// popped there.
template <typename Dialog>
void SalesPromotionScene::runPurchase(Dialog* dialog, std::function<void()> afterGrant)
{
    dialog->disableTouch();
    dialog->logClickPurchaseButtonEvent();
    // The empty callback keeps the back key from leaving the scene while the purchase plays out.
    AndroidBackKeyManager::sharedInstance()->pushEmptyCallback();
    // The purchase and its goods are one change of the settings, so a kill keeps both or
    // neither; only the grant's show waits.
    UserDataManager::sharedInstance()->saveChangesTogether([dialog] {
        dialog->onPurchaseSuccess();
        dialog->giveItemToPlayerWhenPurchaseSuccess();
    });
    // By the time afterGrant runs the goods are already in the settings, so a counter refreshed by
    // a landing icon shows the new count.
    runInFuture(
        [dialog, afterGrant = std::move(afterGrant)] {
            SoundManager::sharedInstance()->playPurchaseSuccessSound();
            dialog->logPurchaseSuccessEvent();
            afterGrant();
        },
        kGrantDelay);
}

void SalesPromotionScene::leaveAfterPurchase(float delay)
{
    runInFuture(
        [this] {
            // Undoes the push in runPurchase() before the scene changes, so the next scene does
            // not inherit the empty callback.
            AndroidBackKeyManager::sharedInstance()->popCallback();
            leave();
        },
        delay);
}

void SalesPromotionScene::onPackageThreePurchased()
{
    SalesPromotionDialogPackageThree* dialog = packageThreeDialog_;
    runPurchase(dialog, [this, dialog] {
        const PowerUpType base = dialog->getPurchasedBasePowerUpType();
        const PowerUpType bonus = dialog->getPurchasedBonusPowerUpType();
        // When both goods are the same type the dialog's single icon makes one flight; otherwise
        // two icons start from their own places.
        if (base == bonus) {
            flyIconToSceneButton(base, dialog->getSinglePowerUpIconWorldPosition(),
                                 dialog->getSinglePowerUpIconScale());
        } else {
            flyIconToSceneButton(base, dialog->getBasePowerUpIconWorldPosition(), dialog->getBasePowerUpIconScale());
            flyIconToSceneButton(bonus, dialog->getBonusPowerUpIconWorldPosition(), dialog->getBonusPowerUpIconScale());
        }
        // Queued from inside the grant step, so the scene leaves about 1.6 s after the click: 0.1
        // s for the grant and 1.5 s more.
        leaveAfterPurchase(kLeaveAfterGrantDelay);
    });
}

void SalesPromotionScene::onStarterPackPurchased()
{
    SalesPromotionDialogStarterPackage* dialog = starterPackDialog_;
    runPurchase(dialog, [this, dialog] {
        flyIconToSceneButton(dialog->getPowerUpType(), dialog->getPowerUpIconWorldPosition(),
                             dialog->getPowerUpIconScale());
    });
    // Queued at the click, next to the grant step and not inside it, so the scene leaves 1.5 s
    // after the click, about 1.4 s after the icon starts.
    leaveAfterPurchase(kLeaveAfterGrantDelay);
}

void SalesPromotionScene::flyIconToSceneButton(PowerUpType type, const engine::Vec2& from, float scale)
{
    if (type == PowerUpTypeLaserAim) {
        flyIcons_->flyTargetIcon(from, laserAimIcon_->getPosition(), scale, laserAimIcon_->getScale());
    } else if (type == PowerUpTypeVortelWind) {
        flyIcons_->flyLollipopIcon(from, vortelWindIcon_->getPosition(), scale, vortelWindIcon_->getScale());
    } else {
        // Returning here leaves the arrival callback of an earlier flight untouched.
        return;
    }
    // Both counters: the grant is complete, and a second icon in flight replaces this callback.
    flyIcons_->setCallbackWhenIconReachTarget([this] {
        updateVortelWindCountLabel();
        updateLaserAimCountLabel();
        // Replaces itself with an empty callback, so one arrival refreshes the labels and later
        // ones do nothing until a new flight sets it again.
        flyIcons_->setCallbackWhenIconReachTarget([] {});
    });
}

void SalesPromotionScene::leave()
{
    GameManager* game = GameManager::sharedInstance();
    // Reads the entry kind at the moment of leaving, so a change made through
    // setShowUpBeforeEnterClassicLevel() also changes the destination.
    switch (showUpFrom_) {
    case kShowUpFromLaunchUp:
        game->backToMainMenuScene();
        break;
    case kShowUpFromBeforeEnterLevel:
        game->enterGameSceneFromSalesPromotionScene();
        break;
    case kShowUpFromLeaderboardStarterPack:
        game->backToMainMenuSceneAndShowLeaderboard();
        break;
    case kShowUpFromLevelSelectStarterPack:
        game->backToLevelSelectSceneFromSalesPromotionScene();
        break;
    }
}

void SalesPromotionScene::runInFuture(std::function<void()> callback, float delay)
{
    queue_.runInFuture(std::move(callback), delay);
}

void SalesPromotionScene::tickQueuedFunctions(float dt)
{
    queue_.tickQueuedFunctions(dt);
}

void SalesPromotionScene::tick(float dt)
{
    tickQueuedFunctions(dt);
    // The starter dialog needs a tick of its own; the pointer is null when the scene was built
    // with the other offer.
    if (starterPackDialog_ != nullptr)
        starterPackDialog_->tick(dt);
}

void SalesPromotionScene::addFlyIconToScene(engine::Node* sprite)
{
    // Layer 2 within dialogNode_ keeps a flying icon above the dialog, which is added there at the
    // default layer.
    dialogNode_->addChild(sprite, 2);
}
