// VortelGameDirector: the in-play store with its buy action and what follows its closing, and the
// power-up-for-a-video offer with its rules and its payout.
#include "src/play/VortelGameDirector.h"

#include "src/router/GameManager.h"
#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/AdsManager.h"
#include "src/monetisation/InAppPurchaseManager.h"
#include "src/monetisation/SalesPromotionDialogPackageOne.h"
#include "src/monetisation/SalesPromotionDialogPackageThree.h"
#include "src/monetisation/SalesPromotionDialogPackageTwo.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/play/EndlessModeManager.h"
#include "src/gameui/FlyPowerUpIconManager.h"
#include "src/play/GameFailDialog.h"
#include "src/play/GameStoreDialog.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/play/PowerUpWithVideoAdsDialog.h"
#include "src/play/VortelGameScene.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/base/Director.h"
#include "engine/platform/Random.h"

namespace {

// Runs the offers that interrupt play and brings the game back afterwards. Closing the store leads
// to at most one follow-up, a sales promotion or a video offer, and a closed promotion may still
// lead to a video offer. The store's source outlives its closing and is translated into the video
// offer's source, which then decides whether closing that offer restarts, leaves or resumes. Goods
// are stored before their sounds and icon flights, so the animation only catches up with the
// stock. Each way back first asks whether the fail dialog is still up, since then touch returns to
// the dialog and play stays stopped.
GameManager* game()
{
    return GameManager::sharedInstance();
}

// Closing the store without a follow-up uses this delay twice, once before the mask fades and once
// before play resumes, so control returns after about 0.6 seconds.
constexpr float kStoreFollowUpDelay = 0.3f;
constexpr float kPurchaseFlightDelay = 0.1f;
constexpr float kVideoPayoutDelay = 0.2f;
constexpr float kOfferClosedDelay = 0.3f;
constexpr float kPromotionGrantDelay = 0.1f;
// Counted from the moment the grant is shown, so a bought promotion leaves about 1.1 seconds after
// the click, the grant delay included.
constexpr float kPromotionHideAfterGrant = 1.0f;

// An even chance that thins out the video offers after the store and the fail dialog. Each call
// draws again, so asking the same question twice can give two answers.
bool randomBit()
{
    return engine::Random::systemRandom() % 2 == 1;
}

// A type that is neither of the two counts as locked, which makes the store refuse it.
bool isPowerUpUnlocked(PowerUpType type)
{
    UserDataManager* user = UserDataManager::sharedInstance();
    switch (type) {
    case PowerUpTypeVortelWind:
        return user->isVortelWindUnlocked();
    case PowerUpTypeLaserAim:
        return user->isLaserAimUnlocked();
    default:
        return false;
    }
}

} // namespace

// The source matters beyond the opening: when the store closes, it decides whether a video offer
// may follow and what that offer's own closing does.
void VortelGameDirector::showGameStoreDialog(StoreDialogSource source)
{
    storeDialog_->showUpDirectly(source);
}

// Only the stored count changes. The HUD label catches up when an icon flight lands, so a caller
// that wants the new number shown has to start one.
void VortelGameDirector::onGetNewVortelWinds(int n)
{
    UserDataManager::sharedInstance()->addNewVortelWind(n);
}

void VortelGameDirector::onGetNewLaserAims(int n)
{
    UserDataManager::sharedInstance()->addNewLaserAim(n);
}

// There is one arrival callback for all flights, and the first arrival empties it. Both labels are
// refreshed there, so two icons in the air together still end with both numbers right, provided
// the stock was raised before the flights began.
void VortelGameDirector::flyIconToSceneButton(PowerUpType type, const engine::Vec2& from, float scale)
{
    flyIcons_->setCallbackWhenIconReachTarget([this] {
        hud_->updateVortelWindCountLabel();
        hud_->updateLaserAimCountLabel();
        flyIcons_->setCallbackWhenIconReachTarget([] {});
    });
    // Anything other than a VortelWind flies as a target icon to the LaserAim button.
    if (type != PowerUpTypeVortelWind) {
        flyIcons_->flyTargetIcon(from, hud_->getTargetIconPosition(), scale, 0.75f * hud_->getTargetIconScale());
    } else {
        flyIcons_->flyLollipopIcon(from, hud_->getVortelWindIconPosition(), scale,
                                   0.7f * hud_->getVortelWindIconScale());
    }
}

// The start position and scale are taken from the store button at the moment of the call, so the
// store's layout must still be in place when the flight begins.
void VortelGameDirector::flyIconFromStoreButtonToSceneButton(int i)
{
    flyIconToSceneButton(GameStoreDialog::getPowerUpTypeOfButton(i), storeDialog_->getButtonIconPositionInWorld(i),
                         storeDialog_->getButtonIconScaleInWorld(i));
}

// A check of the flight alone: no count changes on arrival.
void VortelGameDirector::testFlyPowerUpIcon()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    // Emptying the slot keeps a callback left from an earlier flight from running when this one
    // lands.
    flyIcons_->setCallbackWhenIconReachTarget([] {});
    flyIcons_->flyTargetIcon(engine::Vec2(0.5f * window.width, 0.5f * window.height), hud_->getTargetIconPosition(),
                             ScreenAdapter::sharedInstance()->getUiScale() * 0.4f, 0.77f * hud_->getTargetIconScale());
}

// The pack is granted at once: the store has no payment step.
void VortelGameDirector::onStorePackButtonClicked(int i)
{
    const PowerUpType type = GameStoreDialog::getPowerUpTypeOfButton(i);
    // A pack for a locked power-up is turned down before anything is written, so the click leaves
    // no purchase record and no goods.
    if (!isPowerUpUnlocked(type)) {
        return;
    }
    const StoreItemType item = GameStoreDialog::getIAPTypeOfButton(i);
    // The pack and what buying it changes are one settings write: a kill keeps all or none.
    UserDataManager::sharedInstance()->saveChangesTogether([this, i, type, item] {
        storeDialog_->giveItemToPlayerWhenPurchaseSuccess(i);
        InAppPurchaseManager::onAnyPackGranted();
        storeDialog_->hideAdsLabels();
        SalesPromotionManager* promotions = SalesPromotionManager::sharedInstance();
        promotions->setLastPurchasedPackageInfo(type, item);
        promotions->resetLastTryToPurchasePackageInfo();
        UserDataManager::sharedInstance()->recordMainStorePurchaseSuccessEvent(type, item);
    });
    // Only sound and flight wait here. The goods are already stored, so losing this step costs the
    // player the animation and nothing else.
    runInFuture(
        [this, i] {
            SoundManager::sharedInstance()->playPurchaseSuccessSound();
            flyIconFromStoreButtonToSceneButton(i);
        },
        kPurchaseFlightDelay);
}

// Follow-ups are tried in a fixed order, promotions one, two and three and then the video offer,
// and each returns so that no two dialogs open together. Only when none applies does control go
// back to the fail dialog or to play.
void VortelGameDirector::onGameStoreDialogClosed()
{
    storeDialog_->hide();
    UserDataManager* user = UserDataManager::sharedInstance();
    // Closing without a purchase counts only if some power-up is unlocked, because with both
    // locked every pack would have been refused. The click flag has to be read before it is
    // cleared below, and clearing it keeps one visit's click out of the next.
    if (!storeDialog_->isPackButtonClicked() && (user->isVortelWindUnlocked() || user->isLaserAimUnlocked())) {
        user->increaseCloseStoreWithoutPurchaseCount();
    }
    storeDialog_->clearPackButtonClicked();
    SalesPromotionManager* promotions = SalesPromotionManager::sharedInstance();
    if (promotions->shouldShowPromotionPackageOneDialog()) {
        runInFuture([this] { showSalesPromotionPackageOneDialog(); }, kStoreFollowUpDelay);
        return;
    }
    if (promotions->shouldShowPromotionPackageTwoDialog()) {
        runInFuture([this] { showSalesPromotionPackageTwoDialog(); }, kStoreFollowUpDelay);
        return;
    }
    if (promotions->shouldShowPromotionPackageThreeDialogWhenStoreDialogClosed()) {
        runInFuture([this] { showSalesPromotionPackageThreeDialog(); }, kStoreFollowUpDelay);
        return;
    }
    if (shouldShowPowerUpWithVideoAdsDialogWhenStoreDialogClosed()) {
        // The source is worked out now and captured by value, so the delayed offer does not depend
        // on what the store holds later.
        const VideoAdsDialogSource source = getVideoAdsDialogSourceFromStoreDialogSource();
        runInFuture([this, source] { showPowerUpWithVideoAdsDialog(source); }, kStoreFollowUpDelay);
        return;
    }
    // The store was opened from Play On, which had turned the fail dialog's touch off. The round
    // is still lost, so the dialog becomes usable again and the game is not resumed.
    if (failDialog_->isShown()) {
        failDialog_->enableTouch();
        return;
    }
    // The mask starts to fade first, and play resumes one delay later. HUD touch comes back last,
    // so a power-up button cannot be pressed while the scene is still paused.
    runInFuture(
        [this] {
            scene_->fadeOutBlackMask();
            runInFuture(
                [this] {
                    scene_->resumeGame();
                    paused_ = false;
                    hud_->enableTouch();
                },
                kStoreFollowUpDelay);
        },
        kStoreFollowUpDelay);
}

// A missing store dialog is treated as having no source. The three named sources keep their
// meaning across the change of type, which lets the payout tell an empty Lollipop from a save.
VideoAdsDialogSource VortelGameDirector::getVideoAdsDialogSourceFromStoreDialogSource() const
{
    switch (storeDialog_ != nullptr ? storeDialog_->getSource() : StoreDialogSourceNone) {
    case StoreDialogSourceNoTarget:
        return VideoAdsDialogSourceNoTarget;
    case StoreDialogSourceNoLollipop:
        return VideoAdsDialogSourceNoLollipop;
    case StoreDialogSourceSaveMe:
        return VideoAdsDialogSourceSaveMe;
    default:
        return static_cast<VideoAdsDialogSource>(6);
    }
}

bool VortelGameDirector::shouldShowPowerUpWithVideoAdsDialogWhenStoreDialogClosed() const
{
    const StoreDialogSource source = storeDialog_->getSource();
    // The range test relies on the order of the enumerators: a new source placed between NoTarget
    // and SaveMe would get video offers too.
    const bool forMissingPowerUpOrSave = source >= StoreDialogSourceNoTarget && source <= StoreDialogSourceSaveMe;
    return forMissingPowerUpOrSave && randomBit() && AdsManager::sharedInstance()->isRewardVideoAdsReadyToPlay() &&
           !UserDataManager::sharedInstance()->isAdsRemoved();
}

// Although const, a refusal sends a statistics event, so this should be asked once per level
// start. The first condition that fails gives the reported reason: a player who paid and also has
// LaserAim locked is reported as having paid. There is no random draw here, unlike after the store
// or a fail.
bool VortelGameDirector::shouldShowPowerUpWithVideoAdsDialogWhenLevelStart() const
{
    UserDataManager* user = UserDataManager::sharedInstance();
    VideoAdsDialogNotShowReason reason;
    if (user->isAdsRemoved()) {
        reason = VideoAdsDialogNotShowReasonUserHasPayed;
    } else if (!user->isLaserAimUnlocked()) {
        reason = VideoAdsDialogNotShowReasonLaserLocked;
    } else if (!AdsManager::sharedInstance()->isRewardVideoAdsReadyToPlay()) {
        reason = VideoAdsDialogNotShowReasonVideoNotLoaded;
    } else if (user->hasUserUsedTargetPowerUpToday()) {
        reason = VideoAdsDialogNotShowReasonLaserUsedToday;
    } else if (user->hasShowVideoAdsDialogAtLevelStartTwiceToday()) {
        reason = VideoAdsDialogNotShowReasonReachLimit;
    } else {
        return true;
    }
    StatisticsManager::sharedInstance()->onPowerUpWithVideoAdsDialogNotShowUpWhenLevelStart(reason);
    return false;
}

// The draw comes last, so the no-chance reason is reported only when ads are not removed and a
// video was ready. Each refusal is sent as an event, and a second click on the fail dialog draws
// anew.
bool VortelGameDirector::shouldShowPowerUpWithVideoAdsDialogWhenFailDialogClosed() const
{
    VideoAdsDialogNotShowReason reason;
    if (UserDataManager::sharedInstance()->isAdsRemoved()) {
        reason = VideoAdsDialogNotShowReasonUserHasPayed;
    } else if (!AdsManager::sharedInstance()->isRewardVideoAdsReadyToPlay()) {
        reason = VideoAdsDialogNotShowReasonVideoNotLoaded;
    } else if (!randomBit()) {
        reason = VideoAdsDialogNotShowReasonNotGetChance;
    } else {
        return true;
    }
    StatisticsManager::sharedInstance()->onPowerUpWithVideoAdsDialogNotShowUpWhenLevelFailed(reason);
    return false;
}

// The dialog is created at the first offer, added to the scene once and reused afterwards.
void VortelGameDirector::showPowerUpWithVideoAdsDialog(VideoAdsDialogSource source)
{
    if (videoDialog_ == nullptr) {
        videoDialog_ = new PowerUpWithVideoAdsDialog();
        videoDialog_->init();
        videoDialog_->autorelease();
        scene_->addSalesPromotionDialogToScene(videoDialog_);
    }
    // Closing empties this callback, so it has to be set again for each showing or a reused dialog
    // could not be closed.
    videoDialog_->setCallbackWhenCloseButtonClicked([this] {
        videoDialog_->setCallbackWhenCloseButtonClicked([] {});
        onVideoAdsDialogClosed();
    });
    videoDialog_->setCallBackWhenClickVideoAdsButton([this] { onVideoAdsButtonClicked(); });
    // Only level-start offers have a daily limit, so only those are dated; offers after the store
    // or a fail do not use it up.
    if (source == VideoAdsDialogSourceLevelStart) {
        UserDataManager::sharedInstance()->saveShowVideoAdsDialogAtLevelStartDate();
    }
    videoDialog_->showUp(this, source);
}

// The source says what the player was doing when the offer cut in. Retry and close on the fail
// dialog carry on with that action, while any other source hides the offer and returns to the fail
// dialog or to play.
void VortelGameDirector::onVideoAdsDialogClosed()
{
    switch (videoDialog_->getSource()) {
    case VideoAdsDialogSourceSaveMeReplay:
        restartGameFromGameFailDialog();
        return;
    case VideoAdsDialogSourceSaveMeClose:
        // Endless mode winds up inside this scene, so the offer would stay on top if it were not
        // hidden; a classic level leaves the scene instead.
        if (isEndlessMode()) {
            videoDialog_->hide();
        }
        onGameFailDialogClosed();
        return;
    default:
        videoDialog_->hide();
        runInFuture([this] { resumeGameWhenVideoAdsDialogClosed(); }, kOfferClosedDelay);
        return;
    }
}

// The payout needs the reward and then the close, once per click; a video closed without
// its reward leaves the offer up.
void VortelGameDirector::onVideoAdsButtonClicked()
{
    // Cleared at each click, so a reward from an earlier video cannot pay for one that is closed
    // early.
    rewardEarned_ = false;
    AdsManager* ads = AdsManager::sharedInstance();
    ads->tryToShowRewardVideoAdsIfReady();
    ads->setCallbackWhenRewardAdsIsClosed([this] {
        AdsManager::sharedInstance()->setCallbackWhenRewardAdsIsClosed([] {});
        if (rewardEarned_) {
            callBackWhenGetPowerupFromVideoAds();
        }
    });
    // The reward only sets the flag and the payout waits for the close, because paying here would
    // resume play while the video is still on screen. A close that comes without an earlier reward
    // pays nothing.
    ads->setCallbackWhenGetRewardOfVideoAds([this] {
        AdsManager::sharedInstance()->setCallbackWhenGetRewardOfVideoAds([] {});
        rewardEarned_ = true;
    });
}

// Play is resumed before the power-up is activated, so it takes effect in a running room. The
// offered type and the source are read after the dialog is hidden, so hiding must leave both
// unchanged.
void VortelGameDirector::callBackWhenGetPowerupFromVideoAds()
{
    SoundManager::sharedInstance()->playPurchaseSuccessSound();
    runInFuture(
        [this] {
            videoDialog_->hide();
            if (failDialog_->isShown()) {
                failDialog_->hide();
            }
            // Called directly instead of through resumeGame, whose check of the fail dialog could
            // give touch back to it rather than let play go on.
            resumePlay();
            activatePowerUpWhenVideoAdsDialogClosed(videoDialog_->getOfferedPowerUp());
        },
        kVideoPayoutDelay);
    StatisticsManager::sharedInstance()->onPowerUpWithVideoAdsDialogVideoPlayed(videoDialog_->getSource());
}

// The power-up starts working immediately and the stored counts stay as they are: a video buys one
// use, not an item for later.
void VortelGameDirector::activatePowerUpWhenVideoAdsDialogClosed(PowerUpType type)
{
    switch (type) {
    case PowerUpTypeLaserAim:
        room_->activateLaserAiming();
        hud_->activateLaserAimButton();
        // Recording the use today makes the level-start check refuse a further offer until the day
        // changes.
        UserDataManager::sharedInstance()->saveUserUseTargetPowerUpDate();
        return;
    case PowerUpTypeVortelWind:
        room_->activateVortelWind();
        // A VortelWind won around a fail is a save; one won for an empty Lollipop is not.
        if (isEndlessMode() && videoDialog_->getSource() != VideoAdsDialogSourceNoLollipop) {
            game()->getEndlessModeManager()->onSaveMeSuccess();
        }
        return;
    default:
        return;
    }
}

void VortelGameDirector::resumeGameWhenVideoAdsDialogClosed()
{
    resumeGame();
}

// A fail dialog still on screen means the round is waiting for a decision, so only its touch is
// restored. Otherwise play goes on.
void VortelGameDirector::resumeGame()
{
    if (failDialog_->isShown()) {
        failDialog_->enableTouch();
    } else {
        resumePlay();
    }
}

// Undoes a pause in one step, without the staged delays used after the store. The scene, the mask,
// paused_ and the HUD touch belong together: leaving one out gives a running game that cannot be
// used or a usable HUD over a paused one.
void VortelGameDirector::resumePlay()
{
    scene_->resumeGame();
    scene_->fadeOutBlackMask();
    paused_ = false;
    hud_->enableTouch();
}

void VortelGameDirector::addSalesPromotionDialog(SalesPromotionDialog* dialog)
{
    dialog->init();
    dialog->autorelease();
    scene_->addSalesPromotionDialogToScene(dialog);
}

// The dialog is created on first need and kept, so later showings reuse it and only set its
// callbacks again. Package two follows the same pattern.
void VortelGameDirector::showSalesPromotionPackageOneDialog()
{
    if (promotionOne_ == nullptr) {
        promotionOne_ = new SalesPromotionDialogPackageOne();
        addSalesPromotionDialog(promotionOne_);
    }
    promotionOne_->showUpAfterStoreDialogIsHidden(this);
    setSinglePowerUpOfferCallbacks(promotionOne_);
}

void VortelGameDirector::showSalesPromotionPackageTwoDialog()
{
    if (promotionTwo_ == nullptr) {
        promotionTwo_ = new SalesPromotionDialogPackageTwo();
        addSalesPromotionDialog(promotionTwo_);
    }
    promotionTwo_->showUpAfterStoreDialogIsHidden(this);
    setSinglePowerUpOfferCallbacks(promotionTwo_);
}

void VortelGameDirector::setSinglePowerUpOfferCallbacks(SalesPromotionDialogSinglePowerUp* dialog)
{
    // The closure reads the type and the icon's place only when the grant is shown, after the
    // purchase has gone through, so it flies what was bought.
    setSalesPromotionDialogCallbacks(dialog, [this, dialog] {
        flyIconToSceneButton(dialog->getPurchasePowerUpType(), dialog->getPowerUpIconWorldPosition(),
                             dialog->getPowerUpIconScale());
    });
}

void VortelGameDirector::showSalesPromotionPackageThreeDialog()
{
    if (promotionThree_ == nullptr) {
        // The factory's result goes straight to the scene, because addSalesPromotionDialog would
        // also call init and autorelease on it.
        promotionThree_ = SalesPromotionDialogPackageThree::createForStoreDialog();
        scene_->addSalesPromotionDialogToScene(promotionThree_);
    }
    // The cool-down starts again when the offer is shown, so closing it without buying restarts
    // the period as well.
    UserDataManager::sharedInstance()->renewPromotionCoolDownPeriodStartTime();
    SalesPromotionDialogPackageThree* dialog = promotionThree_;
    dialog->showUpAfterStoreDialogIsHidden(this);
    setSalesPromotionDialogCallbacks(dialog, [this, dialog] {
        const PowerUpType base = dialog->getPurchasedBasePowerUpType();
        const PowerUpType bonus = dialog->getPurchasedBonusPowerUpType();
        // Two different power-ups have an icon each and start two flights; a pack with the same
        // type twice shows one icon and starts one. The two flights share the arrival callback,
        // which refreshes both labels.
        if (base != bonus) {
            flyIconToSceneButton(base, dialog->getBasePowerUpIconWorldPosition(), dialog->getBasePowerUpIconScale());
            flyIconToSceneButton(bonus, dialog->getBonusPowerUpIconWorldPosition(), dialog->getBonusPowerUpIconScale());
        } else {
            flyIconToSceneButton(base, dialog->getSinglePowerUpIconWorldPosition(),
                                 dialog->getSinglePowerUpIconScale());
        }
    });
}

// The back key is held off from the click until the offer has gone. The purchase and its
// goods are one settings write at the click, so a kill keeps both or neither; the grant's
// sound, event and flights follow.
template <typename Dialog>
void VortelGameDirector::setSalesPromotionDialogCallbacks(Dialog* dialog, std::function<void()> showGrant)
{
    dialog->setCallbackWhenCloseButtonClicked([this, dialog] {
        dialog->hide();
        runInFuture([this] { resumeGameWhenSalesPromotionDialogClosed(); }, kOfferClosedDelay);
    });
    dialog->setCallbackWhenPurchaseButtonClicked([this, dialog, showGrant] {
        // Touch goes off before anything else, so a second tap cannot buy the pack again while the
        // grant is being shown.
        dialog->disableTouch();
        dialog->logClickPurchaseButtonEvent();
        // This push is undone by the popCallback at the end of the nested delays below. A new
        // early exit between the two has to pop as well, or the back key stays dead.
        AndroidBackKeyManager::sharedInstance()->pushEmptyCallback();
        UserDataManager::sharedInstance()->saveChangesTogether([dialog] {
            dialog->onPurchaseSuccess();
            dialog->giveItemToPlayerWhenPurchaseSuccess();
        });
        // The dialog stays visible for this step because showGrant takes the icon positions from
        // it. It is hidden only after the second delay, when the flights have had time to leave.
        runInFuture(
            [this, dialog, showGrant] {
                SoundManager::sharedInstance()->playPurchaseSuccessSound();
                showGrant();
                dialog->logPurchaseSuccessEvent();
                runInFuture(
                    [this, dialog] {
                        dialog->hide();
                        resumeGameWhenSalesPromotionDialogClosed();
                        AndroidBackKeyManager::sharedInstance()->popCallback();
                    },
                    kPromotionHideAfterGrant);
            },
            kPromotionGrantDelay);
    });
}

// The store's close returned early to show the promotion, so its video offer is considered now.
// The store still holds its source although it is hidden, and a fresh random draw decides. If no
// offer follows, control goes back to the fail dialog or to play.
void VortelGameDirector::resumeGameWhenSalesPromotionDialogClosed()
{
    if (shouldShowPowerUpWithVideoAdsDialogWhenStoreDialogClosed()) {
        showPowerUpWithVideoAdsDialog(getVideoAdsDialogSourceFromStoreDialogSource());
    } else {
        resumeGame();
    }
    // Both records are dropped whichever branch ran, so the purchase that led to this promotion
    // does not carry over to the next time the store closes.
    SalesPromotionManager* promotions = SalesPromotionManager::sharedInstance();
    promotions->resetLastPurchasedPackageInfo();
    promotions->resetLastTryToPurchasePackageInfo();
}
