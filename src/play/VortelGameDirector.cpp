/*
 * Runs one play scene by building the room, dialogs and managers and passing touches, button
 * clicks and room events between them. Set-up goes initialize, initializeGameRoom, startGame; the
 * HUD and the message bar exist only after the second step, and the touch handlers use both
 * without a null check. The paused_ flag stops the room's ticks and touches but not the deferred
 * queue, which is what later lifts some of the pauses. Mode decides where levels load from and who
 * handles a round win or the back button.
 */
#include "src/play/VortelGameDirector.h"

#include "src/router/GameManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/AdsManager.h"
#include "src/play/CheerUpManager.h"
#include "src/play/EndlessModeDirector.h"
#include "src/play/EndlessModeManager.h"
#include "src/gameui/FlyPowerUpIconManager.h"
#include "src/play/GameFailDialog.h"
#include "src/play/GameStoreDialog.h"
#include "src/play/GameWinDialog.h"
#include "src/play/InGameNotificationManager.h"
#include "src/play/LevelStartAnimator.h"
#include "src/play/NewUserGuideManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/play/SlideInMessageManager.h"
#include "src/play/VortelGameScene.h"
#include "src/playfield/BallsPool.h"
#include "src/playfield/LevelLoader.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/base/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

#include <algorithm>

namespace {

GameManager* game()
{
    return GameManager::sharedInstance();
}

float uiScale()
{
    return ScreenAdapter::sharedInstance()->getUiScale();
}

} // namespace

VortelGameDirector::VortelGameDirector(VortelGameScene* scene) : scene_(scene)
{
    game()->setLastClassicWinHadThreeStars(false);
}

VortelGameDirector::~VortelGameDirector()
{
    // The ads manager is shared and outlives this director, so empty callbacks replace the ones it
    // holds; one that had captured this would otherwise dangle.
    AdsManager* ads = AdsManager::sharedInstance();
    ads->setCallbackWhenRewardAdsIsClosed([] {});
    ads->setCallbackWhenGetRewardOfVideoAds([] {});
    // The resets fix the order instead of leaving it to member declaration: the room goes first,
    // while the pool it points to still exists. The queue it was given is a plain member and
    // outlives this whole body.
    room_.reset();
    ballsPool_.reset();
    levelLoader_.reset();
    levelStartAnimator_.reset();
    hud_.reset();
    flyIcons_.reset();
    notifications_.reset();
    slideInMessages_.reset();
    guide_.reset();
    cheerUps_.reset();
    endlessDirector_.reset();
    // The guard's callback captures this, so it must not stay active past the destructor.
    lockInfoGuard_.deactivate();
}

bool VortelGameDirector::isEndlessMode() const
{
    return game()->getGameMode() == GameManager::GameModeEndless;
}

int VortelGameDirector::currentLevel() const
{
    return game()->getCurrentLevelIndex();
}

void VortelGameDirector::initialize()
{
    // In classic mode endlessDirector_ stays null, which is why its users test it first.
    if (isEndlessMode()) {
        endlessDirector_ = std::make_unique<EndlessModeDirector>(this);
    }
    createGameWinDialog();
    createGameFailDialog();
    createGameStoreDialog();
    createGameRoom();
    createPopUpSkull();
    // The pool needs the room in its constructor and the room needs the pool for play, so the room
    // is made first and gets the pool through a setter.
    ballsPool_ = std::make_unique<BallsPool>(room_.get());
    room_->setBallsPool(ballsPool_.get());
    ballsPool_->prebufferBalls();
    levelLoader_ = std::make_unique<LevelLoader>();
    flyIcons_ = std::make_unique<FlyPowerUpIconManager>(this);
    notifications_ = std::make_unique<InGameNotificationManager>(this);
    guide_ = std::make_unique<NewUserGuideManager>(this);
    cheerUps_ = std::make_unique<CheerUpManager>(this);
    cheerUps_->initialize();
}

float VortelGameDirector::getRoomSceneWidthForWindow(const engine::Size& window, float shooterRowHalfHeight)
{
    // Lengths below are fractions of the room's scene width w; the lower margin is
    // H / 2 - 2 w / 3, and everything must stay a few points clear of the window's edge.
    const float roomWidth = 2.0f * VortelGameRoom::kHalfWidth;
    // Both heights are divided by the room's width in room units, so that multiplying by w gives
    // scene lengths. The shooter's centre then lies at H / 2 - 2 w / 3 + shooterHeight * w above
    // the window's bottom.
    const float shooterHeight = (VortelGameRoom::kShooterY - VortelGameRoom::kBottom) / roomWidth;
    const float ringRadius = VortelGameRoom::kShooterTargetRadius / roomWidth;
    const float clearance = 8.0f * ScreenAdapter::sharedInstance()->getUiScale();
    const float half = window.height / 2.0f;
    // Solves for the w at which the ring's lowest point sits exactly at the clearance. With H =
    // 1000, clearance 8, shooterHeight 1/6 and ringRadius 0.1, this gives 492 / 0.6 = 820.
    const float ringFit = (half - clearance) / (2.0f / 3.0f - shooterHeight + ringRadius);
    // The same limit for the button row, whose half height is already in scene points and so is
    // subtracted above the line instead of scaling with w. With the numbers above and a half
    // height of 100 it gives 392 / 0.5 = 784, so a window 800 wide gets a room of 784 and one 640
    // wide gets 640.
    const float rowFit = (half - shooterRowHalfHeight - clearance) / (2.0f / 3.0f - shooterHeight);
    // A window too short for the row and the clearance makes a limit negative; the outer max turns
    // that into a width of 0.
    return std::max(0.0f, std::min({window.width, ringFit, rowFit}));
}

void VortelGameDirector::createGameRoom()
{
    const float width = getRoomSceneWidthForWindow(engine::Director::sharedDirector()->getWinSize(),
                                                   PlaySceneButtonsManager::getShooterRowHalfHeight());
    room_ = std::make_unique<VortelGameRoom>();
    // The room shares the director's queue, which keeps running while paused_ is set.
    room_->setDeferredCallQueue(&queue_);
    room_->setPlayFieldNode(scene_->getGameNode());
    // The callbacks below capture a bare this, which holds because the director owns the room and
    // destroys it before its own members go.
    room_->setCallbackWhenBallHitWallOrShooter(
        [this](const engine::Vec2& point, const Vector& direction) { onBallHitWallOrShooter(point, direction); });
    room_->setCallbackWhenBallHitSkullBall([this](const engine::Vec2& point) { onBallHitSkullBall(point); });
    // The plate reports every burst; only a large removal earns a text.
    room_->setCallbackWhenCheerUp([this](const CheerUpInfo& info) {
        if (CheerUpManager::shouldPopUpCheerUpMessage(info.count)) {
            // cheerUps_ is looked up when a burst is reported, not when the callback is set;
            // initialize creates it only after the room.
            cheerUps_->addNewCheerUpInfo(info);
        }
    });
    room_->setCallbackWhenShootBallHitHexagon([this] { onShootBallHitHexagon(); });
    room_->setCallbackWhenClassicGameWin([this] { onClassicGameWin(); });
    room_->setCallbackWhenEndlessModeRoundWin([this] { onEndlessModeRoundWin(); });
    room_->setCallbackWhenPlateIsShownUp([this] { onPlateIsShownUp(); });
    room_->setCallbackWhenVortelWindStarts([this] { onVortelWindStarts(); });
    room_->setCallbackWhenVortelWindEnds([this] { enableVortelWindButton(); });
    room_->setCallbackWhenWallsHeightChosen(
        [this](float top, float bottom) { scene_->setTopAndBottomWallsHeight(top, bottom); });
    room_->setGameMode(game()->getGameMode());
    room_->setGameNode(scene_->getGameNode());
    room_->setGuideNode(scene_->getGuideNode());
    room_->setUINode(scene_->getUINode());
    room_->setParticlesNode(scene_->getParticlesNode());
    room_->setScrapsNode(scene_->getScrapsNode());
    room_->putIntoScene(width);
    // Asked only after putIntoScene, once the room has been placed at its final width.
    if (room_->hasBannerSpace()) {
        game()->setRoomHasBannerSpace(true);
        ScreenAdapter::sharedInstance()->setBannerAdsTopYPositionProportionInHeight(room_->getBannerTopProportion());
    }
}

void VortelGameDirector::createPopUpSkull()
{
    popUpSkull_ = PlayNodes::sprite("PopUpSkull.png");
    popUpSkull_->setScale(uiScale());
    popUpSkull_->setVisible(false);
    scene_->getGameNode()->addChild(popUpSkull_, 255);
}

float VortelGameDirector::getLaserAimButtonTopPositionY() const
{
    return hud_->getLaserAimButtonTopPositionY();
}

float VortelGameDirector::getRoomHeightInScene() const
{
    return room_->roomToSceneLength(static_cast<float>(VortelGameRoom::kRoomHeight));
}

void VortelGameDirector::createGameWinDialog()
{
    winDialog_ = new GameWinDialog();
    // autorelease gives up the creating reference, so the dialog lives on through the scene it is
    // added to next; winDialog_ is a plain pointer that owns nothing. The fail and store dialogs
    // follow the same pattern.
    winDialog_->autorelease();
    winDialog_->setDirector(this);
    scene_->addGameWinDialogToScene(winDialog_);
    setGameWinDialogCallbacks();
}

void VortelGameDirector::createGameFailDialog()
{
    failDialog_ = new GameFailDialog();
    failDialog_->autorelease();
    failDialog_->setDirector(this);
    scene_->addGameFailDialogToScene(failDialog_);
    setGameFailDialogCallbacks();
}

void VortelGameDirector::createGameStoreDialog()
{
    storeDialog_ = new GameStoreDialog();
    storeDialog_->autorelease();
    storeDialog_->setDirector(this);
    scene_->addGameStoreDialogToScene(storeDialog_);
    storeDialog_->setCallbackWhenCloseButtonClicked([this] { onGameStoreDialogClosed(); });
    storeDialog_->setCallbackWhenPurchaseButtonClicked([this](int i) { onStorePackButtonClicked(i); });
}

void VortelGameDirector::initializeGameRoom()
{
    room_->setRoomBottomCenter(scene_->getRoomBottomCenter());
    hud_ = std::make_unique<PlaySceneButtonsManager>(this);
    hud_->setCallbackWhenStoreButtonClicked([this] {
        storeDialog_->showUpDirectly(StoreDialogSourceSetting);
        hud_->hideConfigButtons();
    });
    slideInMessages_ = std::make_unique<SlideInMessageManager>(this);
    if (isEndlessMode()) {
        levelPlayable_ = game()->getEndlessModeManager()->loadLevelData(this);
    } else {
        // If the loader rejects the level, the room receives no data and isLevelPlayable() returns
        // false. startGame does not look at that flag, so its caller has to.
        levelPlayable_ = levelLoader_->loadClassicLevelOfIndex(currentLevel());
        if (levelPlayable_) {
            room_->loadDataFromLoader(*levelLoader_);
        }
    }
    levelStartAnimator_ = std::make_unique<LevelStartAnimator>(this);
}

bool VortelGameDirector::loadEndlessModeLevelData(int index)
{
    // The room is touched only after a successful load, so a failure returns before any of its
    // data changes.
    if (!levelLoader_->loadEndlessLevelOfIndex(index)) {
        return false;
    }
    room_->loadDataFromLoader(*levelLoader_);
    return true;
}

void VortelGameDirector::startGame()
{
    room_->beforeGameStart();
    // The rest of the start waits in the queue for kStartDelay, so it happens only if tick is
    // being called.
    runInFuture([this] { onGameStartStep(); }, kStartDelay);
}

void VortelGameDirector::onGameStartStep()
{
    SoundManager::sharedInstance()->playGameStartSound();
    room_->onGameStart();
    if (isEndlessMode()) {
        levelStartAnimator_->activate(game()->getEndlessModeManager()->getRoundIndex());
    } else {
        levelStartAnimator_->activate(currentLevel());
        StatisticsManager::sharedInstance()->onClassicLevelStart(currentLevel());
    }
    // The button stays off while the plate is still arriving; onPlateIsShownUp turns it on again
    // if the power-up is unlocked.
    hud_->disableVortelWindButton();
    const float winHeight = engine::Director::sharedDirector()->getWinSize().height;
    // The room is 4:3 in height to width, so half of what is left of the window is the margin at
    // each end, and the banner position is a third of that. A window 1100 high with a room 600
    // wide leaves 300, a margin of 150 and a position of 50.
    const float roomHeight = room_->getSceneWidth() * 4.0f / 3.0f;
    AdsManager* ads = AdsManager::sharedInstance();
    ads->setBannerBottomPositionRelativeToTopLeft((winHeight - roomHeight) * 0.5f / 3.0f);
    ads->tryToShowBannerAtBottom();
}

void VortelGameDirector::tick(float dt)
{
    if (!paused_) {
        room_->tick(dt);
        cheerUps_->tick(dt);
        levelStartAnimator_->tick(dt);
    }
    // Must stay outside the pause check: fadeOutMaskAndResume clears paused_ from a queued call,
    // so a queue that stopped with the game would never let it resume.
    tickQueuedFunctions(dt);
}

void VortelGameDirector::runInFuture(std::function<void()> callback, float delay)
{
    queue_.runInFuture(std::move(callback), delay);
}

void VortelGameDirector::addFlyIcon(engine::Node* icon)
{
    getScene()->addFlyIconToScene(icon);
}

void VortelGameDirector::tickQueuedFunctions(float dt)
{
    queue_.tickQueuedFunctions(dt);
}

bool VortelGameDirector::isTouchBlocked() const
{
    // The store is not listed here; openStoreForEmptyPowerUp keeps touches away by pausing the
    // room and turning HUD touch off.
    return winDialog_->isShown() || failDialog_->isShown() || slideInMessages_->isShown();
}

bool VortelGameDirector::isGuideActive() const
{
    return guide_->isShown();
}

void VortelGameDirector::onTouchBegan(const engine::Vec2& point)
{
    if (isTouchBlocked()) {
        return;
    }
    if (isGuideActive()) {
        guide_->onTouchBegan(point);
        return;
    }
    // The HUD is asked before the pause check, so its buttons can still be pressed while the room
    // is paused. A touch that lands on a button never reaches the room, and hasPressedAnyButton
    // sends its later moves and its end to the HUD too.
    hud_->onTouchBegan(point);
    if (hud_->hasPressedAnyButton()) {
        return;
    }
    if (!paused_) {
        room_->onTouchBegan(point);
    }
}

void VortelGameDirector::onTouchMoved(const engine::Vec2& point)
{
    if (isTouchBlocked() || isGuideActive()) {
        return;
    }
    if (hud_->hasPressedAnyButton()) {
        hud_->onTouchMoved(point);
    } else if (!paused_) {
        room_->onTouchMoved(point);
    }
}

void VortelGameDirector::onTouchCanceled()
{
    if (isTouchBlocked()) {
        return;
    }
    if (isGuideActive()) {
        guide_->onTouchCanceled();
    } else if (hud_->hasPressedAnyButton()) {
        hud_->onTouchCanceled();
    } else if (!paused_) {
        room_->onTouchCanceled();
    }
}

void VortelGameDirector::onTouchEnded(const engine::Vec2& point)
{
    // Comes before any blocking check because the shown bar itself counts as blocking; with
    // isTouchBlocked() tested first, as in the other handlers, no touch could dismiss it.
    tryToHideSlideInMessageBarAndResume();
    if (winDialog_->isShown() || failDialog_->isShown()) {
        return;
    }
    if (isGuideActive()) {
        guide_->onTouchEnded(point);
    } else if (hud_->hasPressedAnyButton()) {
        hud_->onTouchEnded(point);
    } else if (!paused_) {
        room_->onTouchEnded(point);
    }
}

void VortelGameDirector::tryToHideSlideInMessageBarAndResume()
{
    // This runs on every touch end, so without the early return a touch would also lift pauses
    // that have nothing to do with the bar, such as the pause button's.
    if (!slideInMessages_->isShown()) {
        return;
    }
    // Released together with the bar, so that the back key returns to its usual meaning whichever
    // way the bar was dismissed.
    lockInfoGuard_.deactivate();
    slideInMessages_->hideMessageBar();
    paused_ = false;
    scene_->resumeGame();
    scene_->fadeOutBlackMask();
}

void VortelGameDirector::pauseForLockInfoMessage()
{
    scene_->fadeInBlackMask();
    paused_ = true;
    // The back key dismisses the bar once it is in. Only while it is still shown, and never
    // twice: a guard that pushed again would leave its first entry behind for good.
    runInFuture(
        [this] {
            // If the bar shows at 0 s, is dismissed at 0.2 s and shows again at 0.3 s, the steps
            // queued for 0.5 s and 0.8 s both find it shown; the second one releases the guard
            // before taking it again.
            if (slideInMessages_->isShown()) {
                lockInfoGuard_.deactivate();
                lockInfoGuard_.activate([this] { tryToHideSlideInMessageBarAndResume(); });
            }
        },
        kLockInfoBackKeyDelay);
}

void VortelGameDirector::onPauseButtonClicked()
{
    scene_->fadeInBlackMask();
    paused_ = true;
}

void VortelGameDirector::fadeOutMaskAndResume(bool enableHudTouch)
{
    scene_->fadeOutBlackMask();
    runInFuture(
        [this, enableHudTouch] {
            // Until this queued step runs, paused_ stays set, so the room stands still while the
            // mask fades.
            scene_->resumeGame();
            paused_ = false;
            // True only for the endless quit dialog; closing the config buttons leaves the HUD's
            // touch state as it was.
            if (enableHudTouch) {
                hud_->enableTouch();
            }
        },
        kResumeDelay);
}

void VortelGameDirector::resumeWhenConfigButtonsAreHidden()
{
    fadeOutMaskAndResume(false);
}

void VortelGameDirector::resumeWhenEndlessQuitConfirmDialogIsHidden()
{
    fadeOutMaskAndResume(true);
}

void VortelGameDirector::onBackButtonClicked()
{
    if (isEndlessMode() && endlessDirector_ != nullptr) {
        endlessDirector_->onBackButtonClicked();
    } else {
        game()->backToLevelSelectSceneFromGameScene();
    }
}

void VortelGameDirector::onPlateIsShownUp()
{
    UserDataManager* user = UserDataManager::sharedInstance();
    if (user->isVortelWindUnlocked()) {
        hud_->enableVortelWindButton();
    }
    // The guide wins over the video offer: it returns early, so at most one of them opens per
    // call. HUD touch can stay on here because the touch handlers send everything to an active
    // guide first.
    if (shouldShowNewUserGuideInCurrentLevel()) {
        scene_->fadeInBlackMask();
        paused_ = true;
        // Set before the panel is shown, since this callback is what lifts the pause made just
        // above.
        guide_->setCallbackWhenPanelIsHidden([this] {
            scene_->fadeOutBlackMask();
            paused_ = false;
        });
        guide_->showCurrentLevelNewUserGuide();
        return;
    }
    if (shouldShowPowerUpWithVideoAdsDialogWhenLevelStart()) {
        scene_->fadeInBlackMask();
        paused_ = true;
        // Unlike the guide, the offer does not take over touch routing, so the HUD has to be
        // switched off separately.
        hud_->disableTouch();
        showPowerUpWithVideoAdsDialog(VideoAdsDialogSourceLevelStart);
    }
}

void VortelGameDirector::onShootBallHitHexagon()
{
    // Turns off the whole HUD, not one button; it stays off until something calls enableTouch, as
    // enableVortelWindButton does when a VortelWind ends.
    hud_->disableTouch();
}

void VortelGameDirector::onEndlessModeRoundWin()
{
    if (endlessDirector_ != nullptr) {
        endlessDirector_->onGameWin();
    }
}

void VortelGameDirector::enableVortelWindButton()
{
    // Touch returns to the whole HUD in either case; only the VortelWind button itself depends on
    // the unlock.
    hud_->enableTouch();
    if (UserDataManager::sharedInstance()->isVortelWindUnlocked()) {
        hud_->enableVortelWindButton();
    }
}

bool VortelGameDirector::shouldShowNewUserGuideInCurrentLevel() const
{
    return guide_->shouldShowNewUserGuide(currentLevel());
}

void VortelGameDirector::onGameWinDialogIsShownUp()
{
    game()->tryToShowSystemInAppRequestRatingDialog();
}

void VortelGameDirector::openStoreForEmptyPowerUp(StoreDialogSource source)
{
    scene_->fadeInBlackMask();
    paused_ = true;
    hud_->disableTouch();
    storeDialog_->showUpDirectly(source);
}

void VortelGameDirector::onVortelWindButtonClicked()
{
    UserDataManager* user = UserDataManager::sharedInstance();
    if (!user->isVortelWindUnlocked()) {
        // The bar goes in first, so isShown() already blocks new touches when the pause begins.
        slideInMessages_->showVortelWindLockInfoMessage();
        pauseForLockInfoMessage();
        return;
    }
    // With one left, 1 < 1 is false and the wind starts; once the count reads 0, the next click
    // opens the store instead.
    if (user->getVortelWindCount() < 1) {
        openStoreForEmptyPowerUp(StoreDialogSourceNoLollipop);
        return;
    }
    room_->activateVortelWind();
    user->consumeOneVortelWind();
    // Counts uses in this play scene only, apart from the stored supply that is consumed above.
    ++vortelWindUses_;
    StatisticsManager::sharedInstance()->onUseLolliopPowerUp(currentLevel());
    if (isEndlessMode()) {
        game()->getEndlessModeManager()->onUseLollipopPowerUp();
    }
}

void VortelGameDirector::onLaserAimButtonClicked()
{
    UserDataManager* user = UserDataManager::sharedInstance();
    // Takes the same three ways as the VortelWind click: locked shows the bar, empty opens the
    // store, otherwise it activates and then consumes one. It also saves the date of use, and
    // keeps no count in the director.
    if (!user->isLaserAimUnlocked()) {
        slideInMessages_->showLaserAimLockInfoMessage();
        pauseForLockInfoMessage();
        return;
    }
    if (user->getLaserAimCount() < 1) {
        openStoreForEmptyPowerUp(StoreDialogSourceNoTarget);
        return;
    }
    room_->activateLaserAiming();
    user->consumeOneLaserAim();
    user->saveUserUseTargetPowerUpDate();
    StatisticsManager::sharedInstance()->onUseLaserAimPowerUp(currentLevel());
    if (isEndlessMode()) {
        game()->getEndlessModeManager()->onUseTargetPowerUp();
    }
}
