// VortelGameDirector: how a level ends. Win scoring and its dialog, the wall and skull fail
// paths with their delays, the fail dialog's exits and Play On, and what the win hands back.
#include "src/play/VortelGameDirector.h"

#include "src/router/GameManager.h"
#include "src/foundation/LevelsScoreManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/AdsManager.h"
#include "src/play/EndlessModeDirector.h"
#include "src/play/EndlessModeManager.h"
#include "src/gameui/FlyPowerUpIconManager.h"
#include "src/play/GameFailDialog.h"
#include "src/play/GameStoreDialog.h"
#include "src/play/GameWinDialog.h"
#include "src/play/InGameNotificationManager.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/play/VortelGameScene.h"
#include "src/playfield/CollisionSparksEmitter.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/Vector.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <vector>

namespace {

// Settles the end of a round: a win is scored, stored and rewarded before its dialog opens, while
// a loss freezes the room, waits out its effects and then offers exits or a way on. Wins reach the
// level rows first and the settings second, and what was gained travels to the dialog in one info
// record. Losses pass through a single flag, failing_, which stays set until a VortelWind starts
// and so lets one loss run one fail sequence. Steps that must wait for an effect or a closing
// dialog go through runInFuture. Leaving or restarting a lost classic level reports the round
// first.
GameManager* game()
{
    return GameManager::sharedInstance();
}

// The star count sets the size of the whole score, so one more star raises the starting value
// tenfold. Zero stars, or a value outside 1 to 3, starts from 1000.
int scoreBaseOfStars(int stars)
{
    switch (stars) {
    case 1:
        return 10000;
    case 2:
        return 100000;
    case 3:
        return 1000000;
    default:
        return 1000;
    }
}

} // namespace

// The laser field reports whether the room is aiming at the moment of the call, so build this
// while the round's room state is still in place. Play On raises saveMeCount_ except when it
// spends the free save, which therefore does not show up here.
StatisticsManager::ClassicLevelEndEventInfo VortelGameDirector::levelEndEventInfo(int stars) const
{
    StatisticsManager::ClassicLevelEndEventInfo info;
    info.levelIndex = currentLevel();
    info.stars = stars;
    info.saveMeCount = saveMeCount_;
    info.vortelWindUses = vortelWindUses_;
    info.laserAimUsed = room_->isLaserAiming() ? 1 : 0;
    return info;
}

// The first shot is free, and each later one costs half the base divided by a divisor that grows
// by one per shot, so early extra shots hurt most. With 8 initial balls, 3 shots and 1 star, the
// base 10000 loses 500 (divisor 10) and then 454 (divisor 11, fraction cut off), leaving 9046.
// Zero or one shot keeps the full base.
int VortelGameDirector::calculateScores(int initialBalls, int shots, int stars)
{
    const int base = scoreBaseOfStars(stars);
    int score = base;
    for (int k = 0; k + 2 <= shots; ++k) {
        score -= static_cast<int>((1.0 / static_cast<double>(initialBalls + 2 + k)) * 0.5 * base);
        // Stopping here keeps a very long round at 0 instead of letting the score turn negative.
        if (score <= 0) {
            return 0;
        }
    }
    return score;
}

// Stars are read first because they choose the base of the score. They come back both through the
// reference and as the return value.
int VortelGameDirector::getCurrentRoundScoreAndStars(int& score, int& stars) const
{
    stars = room_->getActivatedStars();
    score = calculateScores(room_->getInitialBallsCount(), room_->getShootCount(), stars);
    return stars;
}

// The old row is read before anything is written, since the record, the star gain and the recovery
// of uncounted stars all compare against it. The bonuses are only noted in the info here; the
// onGetBonus methods below add them to the stock.
void VortelGameDirector::onClassicGameWin()
{
    const int level = currentLevel();
    int oldScore = 0;
    int best = 0;
    int oldStars = 0;
    LevelsScoreManager* scores = LevelsScoreManager::sharedInstance();
    scores->getLevelScores(level, oldScore, best, oldStars);
    int score = 0;
    int stars = 0;
    getCurrentRoundScoreAndStars(score, stars);
    GameWinDialogInfo info;
    // A score equal to the best is not a record. On a record, best is raised at once so that the
    // row and the dialog get the same value.
    info.isNewRecord = score > best;
    if (info.isNewRecord) {
        best = score;
    }
    UserDataManager* user = UserDataManager::sharedInstance();
    // The row is stored before the settings: a win cut short between the two left stars in
    // the rows that the total lacks. This level's own row gives them back, at most once.
    const int uncounted = std::min(std::max(scores->getStarsTotal() - user->getStarsCount(), 0), oldStars);
    // The row keeps the higher star count, so a weaker replay cannot take stars away.
    const bool stored = scores->addLevelScores(level, score, best, std::max(stars, oldStars));
    scene_->fadeInBlackMask();
    info.stars = stars;
    info.score = score;
    info.bestScore = best;
    info.levelIndex = level;
    // This is negative after a weaker replay: 1 star against an old 3 gives -2. Later uses either
    // clamp it to zero or test for at least 1.
    info.newStars = stars - oldStars;
    if (!stored) {
        // Stars or an unlock without the row would be counted again when the level is won again.
        engine::log("level %d: its result could not be stored; its stars and the next level wait for a win that is",
                    level + 1);
        // Zero here also rules out the three-star bonus and the new-stars event further down.
        info.newStars = 0;
    } else {
        const int added = std::max(info.newStars, 0) + uncounted;
        // Both flags are sampled before the level is marked completed, because only a comparison
        // with the state afterwards shows that this win did the unlocking.
        const bool vortelWindWasUnlocked = user->isVortelWindUnlocked();
        const bool laserAimWasUnlocked = user->isLaserAimUnlocked();
        // The unlock and the stars are one settings write: a kill keeps both or neither.
        user->saveChangesTogether([user, added] {
            game()->onCurrentLevelCompleted();
            user->addNewStars(added);
        });
        info.vortelWindJustUnlocked = !vortelWindWasUnlocked && user->isVortelWindUnlocked();
        info.laserAimJustUnlocked = !laserAimWasUnlocked && user->isLaserAimUnlocked();
    }
    // The bonus rewards reaching three stars for the first time: going from 2 to 3 qualifies,
    // while repeating a three-star win has a gain of 0 and gets nothing.
    if (stars == 3 && info.newStars >= 1) {
        const bool vortelWind = user->isVortelWindUnlocked();
        const bool laserAim = user->isLaserAimUnlocked();
        // With both power-ups unlocked, a remainder below 60 gives a VortelWind and the rest a
        // LaserAim. With one unlocked it is that one, and with none there is no bonus.
        if (vortelWind && laserAim) {
            (engine::Random::systemRandom() % 100 < 60 ? info.bonusVortelWinds : info.bonusLaserAims) = 1;
        } else if (vortelWind) {
            info.bonusVortelWinds = 1;
        } else if (laserAim) {
            info.bonusLaserAims = 1;
        }
    }
    StatisticsManager* statistics = StatisticsManager::sharedInstance();
    // An unlock replaces the level bonus picked above, so the dialog hands out one kind of
    // power-up. If both unlock on the same win, LaserAim takes the single bonus. The statistics
    // source tells an unlock gift from a level bonus.
    if (info.laserAimJustUnlocked) {
        info.bonusVortelWinds = 0;
        info.bonusLaserAims = 1;
        statistics->onGetPowerUp(PowerUpTypeLaserAim, PowerUpAcquireSourceUnlock, 1);
    } else if (info.vortelWindJustUnlocked) {
        info.bonusVortelWinds = 1;
        info.bonusLaserAims = 0;
        statistics->onGetPowerUp(PowerUpTypeVortelWind, PowerUpAcquireSourceUnlock, 1);
    } else if (info.bonusVortelWinds >= 1) {
        statistics->onGetPowerUp(PowerUpTypeVortelWind, PowerUpAcquireSourceLevelPass, info.bonusVortelWinds);
    } else if (info.bonusLaserAims >= 1) {
        statistics->onGetPowerUp(PowerUpTypeLaserAim, PowerUpAcquireSourceLevelPass, info.bonusLaserAims);
    }
    hud_->disableTouch();
    showClassisGameWinDialog(info);
    statistics->onClassicLevelWin(levelEndEventInfo(stars));
    if (info.newStars >= 1) {
        statistics->onGetNewStars(level, stars);
    }
}

// The flag is only ever raised here; a win with fewer stars leaves it as it was.
void VortelGameDirector::showClassisGameWinDialog(const GameWinDialogInfo& info)
{
    if (info.stars == 3) {
        game()->setLastClassicWinHadThreeStars(true);
    }
    winDialog_->showUp(info);
}

void VortelGameDirector::setGameWinDialogCallbacks()
{
    // Each exit disarms itself after it has run: the dialog's own guard keeps a second button
    // from starting a second scene change.
    winDialog_->setCallbackWhenCloseButtonClicked([this] {
        runInFuture(
            [] {
                GameManager* manager = game();
                // The endless unlock message takes the player to the main menu whichever of the
                // close and next buttons was pressed, so both test it before choosing their usual
                // target.
                if (manager->shouldShowEndlessUnlockMessage()) {
                    manager->backToMainMenuScene();
                } else {
                    manager->backToLevelSelectSceneFromGameScene();
                }
            },
            kResumeDelay);
        winDialog_->setCallbackWhenCloseButtonClicked([] {});
    });
    winDialog_->setCallbackWhenNextButtonClicked([this] {
        runInFuture(
            [] {
                GameManager* manager = game();
                const int next = manager->getCurrentLevelIndex() + 1;
                if (manager->shouldShowEndlessUnlockMessage()) {
                    manager->backToMainMenuScene();
                } else if (next >= manager->getTotalLevelsCount() || manager->isLevelLocked(next)) {
                    manager->backToLevelSelectSceneFromGameScene();
                } else {
                    manager->startPlayClassicLevelFromGameScene(next);
                }
            },
            kResumeDelay);
        winDialog_->setCallbackWhenNextButtonClicked([] {});
    });
    // Replay restarts at once, without the delay that the scene changes above use.
    winDialog_->setCallbackWhenReplayButtonClicked([this] {
        game()->restartCurrentGame();
        winDialog_->setCallbackWhenReplayButtonClicked([] {});
    });
}

// The caller that gets true owns the fail sequence; false means another hit is already being
// handled and the caller must do nothing.
bool VortelGameDirector::startFailing()
{
    // The spin that follows a skull hit may still swing a ball into a wall: one fail per loss.
    if (failing_) {
        return false;
    }
    failing_ = true;
    return true;
}

// Input and candidate balls go away at once, then two chained delays bring first the fail sound
// and then the dialog. The hit point arrives in room coordinates and is converted, because the
// sparks are placed in the scene.
void VortelGameDirector::onBallHitWallOrShooter(const engine::Vec2& point, const Vector& direction)
{
    if (!startFailing()) {
        return;
    }
    room_->getCollisionSparksEmitter()->activate(room_->roomToScenePosition(point),
                                                 engine::Vec2(direction.x, direction.y));
    room_->disableShooting();
    room_->hideAllCandidateBallsWhenGameFail();
    scene_->quakeWhenPlateBallHitWall();
    scene_->fadeInBlackMaskWhenHitWallOrShooter();
    SoundManager* sound = SoundManager::sharedInstance();
    sound->playHitWallOrShooterSound();
    sound->vibrateDeviceShortly();
    hud_->disableTouch();
    runInFuture(
        [this] {
            SoundManager::sharedInstance()->playGameFailSound();
            // An endless run without save chances has nothing to offer, so it skips the dialog and
            // ends directly. It therefore does the clean-up of sparks and danger cells that
            // onGameFailDialogClosed otherwise does for endless mode.
            if (isEndlessMode() && game()->getEndlessModeManager()->getSaveMeChances() <= 0) {
                deactivateCollisionSparks();
                room_->getPlate()->clearInDangerCells();
                if (endlessDirector_ != nullptr) {
                    endlessDirector_->onGameEnd();
                }
                return;
            }
            runInFuture([this] { failDialog_->showUpWhenHitWall(); }, kFailDialogDelayAfterSound);
        },
        kFailSoundDelay);
}

// Unlike a wall hit, this path uses one delay and goes to the fail dialog in endless mode as well,
// without looking at the save chances.
void VortelGameDirector::onBallHitSkullBall(const engine::Vec2& point)
{
    if (!startFailing()) {
        return;
    }
    room_->disableShootingWhenHitSkull();
    room_->hideAllCandidateBallsWhenGameFail();
    SoundManager* sound = SoundManager::sharedInstance();
    sound->playHitSkullSound();
    sound->vibrateDeviceShortly();
    scene_->fadeInBlackMaskWhenHitWallOrShooter();
    hud_->disableTouch();
    popUpSkull(room_->roomToScenePosition(point));
    runInFuture([this] { failDialog_->showUpWhenHitSkull(); }, kSkullFailDialogDelay);
}

// The skull grows from 0.1 to 0.96 of the UI scale in 0.3 seconds, then settles at 0.8 while it
// shakes upwards and fades for 2 seconds.
void VortelGameDirector::popUpSkull(const engine::Vec2& scenePoint)
{
    const float s = ScreenAdapter::sharedInstance()->getUiScale();
    const float c = 0.8f * s;
    // Actions left from an earlier pop-up would otherwise go on moving and scaling the sprite
    // against the new ones.
    popUpSkull_->stopAllActions();
    popUpSkull_->setPosition(scenePoint);
    popUpSkull_->setVisible(true);
    popUpSkull_->setScale(0.1f * s);
    popUpSkull_->setOpacity(0);
    std::vector<engine::FiniteTimeAction*> shake;
    float e = 10.0f * s;
    float f = 2.0f * s;
    float d = 1.0f;
    // Each pass swings out by e and back by twice that, and d flips so that passes start on
    // alternate sides. In UI units e runs 10, 8, 6.2, 4.6, 3.2, 2, 1, 0.2 and then drops below
    // zero, giving 16 moves of 0.1 seconds. These 1.6 seconds fit inside the 2-second fade.
    // Changing the start values of e or f must still let e reach zero before f does, or the loop
    // would not end.
    while (e > 0.0f) {
        shake.push_back(engine::MoveBy::create(0.1f, engine::Vec2(d * e, 8.0f * s)));
        shake.push_back(engine::MoveBy::create(0.1f, engine::Vec2(-2.0f * d * e, 8.0f * s)));
        d = -d;
        e -= f;
        f -= 0.2f * s;
    }
    popUpSkull_->runAction(engine::ScaleTo::create(0.3f, 1.2f * c));
    popUpSkull_->runAction(engine::FadeIn::create(0.3f));
    popUpSkull_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f),
         engine::Spawn::create(
             {engine::FadeOut::create(2.0f), engine::ScaleTo::create(0.2f, c), engine::Sequence::create(shake)})}));
    // The 2.3 seconds are the 0.3-second wait plus the 2-second fade, so hiding the sprite does
    // not cut the animation short.
    runInFuture([this] { popUpSkull_->setVisible(false); }, 2.3f);
}

void VortelGameDirector::deactivateCollisionSparks()
{
    room_->getCollisionSparksEmitter()->deactivate();
}

void VortelGameDirector::logGameFailEvent()
{
    int score = 0;
    int stars = 0;
    getCurrentRoundScoreAndStars(score, stars);
    StatisticsManager::sharedInstance()->onClassicLevelFail(levelEndEventInfo(stars));
}

// The event is logged first, while the room still holds the shots and stars that the score is
// computed from.
void VortelGameDirector::restartGameFromGameFailDialog()
{
    logGameFailEvent();
    game()->restartCurrentGame();
}

// A classic level reports its failure and leaves the scene. Endless mode stays in the scene, so
// the dialog, the sparks and the danger marks have to be cleared before the run is wound up.
void VortelGameDirector::onGameFailDialogClosed()
{
    if (!isEndlessMode()) {
        logGameFailEvent();
        game()->backToLevelSelectSceneFromGameScene();
        return;
    }
    failDialog_->hide();
    deactivateCollisionSparks();
    room_->getPlate()->clearInDangerCells();
    if (endlessDirector_ != nullptr) {
        endlessDirector_->onGameEnd();
        return;
    }
    // Without an endless director nothing would take the player onwards, so this records the state
    // and falls back to the main menu.
    StatisticsManager::sharedInstance()->logDebugEvent("DEBUG_ENDLESSMODE_CRASH",
                                                       {{"gameMode", std::to_string(game()->getGameMode())}});
    game()->backToMainMenuScene();
}

void VortelGameDirector::setGameFailDialogCallbacks()
{
    // While a video offer is made instead, the exit stays armed for the offer's own close.
    failDialog_->setCallbackWhenCloseButtonClicked([this] {
        // The check draws a random bit, so it is asked once per click and its answer used
        // directly. The source passed on lets onVideoAdsDialogClosed finish what this button
        // began: leaving here, restarting for retry.
        if (shouldShowPowerUpWithVideoAdsDialogWhenFailDialogClosed()) {
            failDialog_->disableTouch();
            showPowerUpWithVideoAdsDialog(VideoAdsDialogSourceSaveMeClose);
            return;
        }
        onGameFailDialogClosed();
        failDialog_->setCallbackWhenCloseButtonClicked([] {});
    });
    failDialog_->setCallbackWhenRetryButtonClicked([this] {
        if (shouldShowPowerUpWithVideoAdsDialogWhenFailDialogClosed()) {
            failDialog_->disableTouch();
            showPowerUpWithVideoAdsDialog(VideoAdsDialogSourceSaveMeReplay);
            return;
        }
        restartGameFromGameFailDialog();
        failDialog_->setCallbackWhenRetryButtonClicked([] {});
    });
    // Play On is not disarmed, because it may only open the store; when that closes, the fail
    // dialog gets touch back and the button has to work again.
    failDialog_->setCallbackWhenPlayOnButtonClicked([this] { onFailDialogPlayOn(); });
}

// An unlocked VortelWind is paid from the stock, and an empty stock leads to the store without
// continuing. While it is still locked, the first save uses up the free one, and later ones count
// as saves without taking anything from the stock.
void VortelGameDirector::onFailDialogPlayOn()
{
    UserDataManager* user = UserDataManager::sharedInstance();
    if (user->isVortelWindUnlocked()) {
        if (user->getVortelWindCount() < 1) {
            failDialog_->disableTouch();
            storeDialog_->showUpFromGameFailDialog();
            return;
        }
        continueWithVortelWind(true, true, false);
    } else if (!user->isFreeVortelWindUsed()) {
        continueWithVortelWind(false, false, true);
    } else {
        continueWithVortelWind(true, false, false);
    }
}

// Clearing the flag makes the next loss count. If it stayed set, startFailing would refuse every
// later hit and no fail dialog would appear.
void VortelGameDirector::onVortelWindStarts()
{
    scene_->fadeOutBlackMask();
    failing_ = false;
}

void VortelGameDirector::continueWithVortelWind(bool countsAsSaveMe, bool consumesStored, bool usesFreeSave)
{
    failDialog_->hide();
    // The stock, the counters and the events change in the same delayed step that activates the
    // VortelWind, so nothing is charged before it takes effect. The flags are captured by value
    // because the parameters are gone by then.
    runInFuture(
        [this, countsAsSaveMe, consumesStored, usesFreeSave] {
            room_->activateVortelWind();
            UserDataManager* user = UserDataManager::sharedInstance();
            if (countsAsSaveMe) {
                ++saveMeCount_;
            }
            if (consumesStored) {
                user->consumeOneVortelWind();
            }
            if (usesFreeSave) {
                user->setFreeVortelWindUsed();
            }
            if (consumesStored || usesFreeSave) {
                hud_->disableVortelWindButton();
            }
            if (consumesStored) {
                hud_->updateVortelWindCountLabel();
            }
            if (countsAsSaveMe) {
                StatisticsManager::sharedInstance()->onSaveMeSuccess(currentLevel());
            }
            if (isEndlessMode()) {
                game()->getEndlessModeManager()->onSaveMeSuccess();
            }
        },
        kResumeDelay);
}

// The stock is raised before the flight and only the label waits for the icon to land, so the
// shown number changes when the icon arrives while the stored one is already right.
void VortelGameDirector::onGetBonusVortelWindsWhenGameWin(int n, const engine::Vec2& from, float scale)
{
    UserDataManager::sharedInstance()->addNewVortelWind(n);
    flyIcons_->setCallbackWhenIconReachTarget([this] {
        hud_->updateVortelWindCountLabel();
        flyIcons_->setCallbackWhenIconReachTarget([] {});
    });
    flyIcons_->flyLollipopIcon(from, hud_->getVortelWindIconPosition(), scale, 0.7f * hud_->getVortelWindIconScale());
}

// Follows the same order as the VortelWind bonus: stock first, label on arrival. Both use the one
// arrival callback of flyIcons_, so a flight started later replaces the callback of an earlier
// one.
void VortelGameDirector::onGetBonusLaserAimsWhenGameWin(int n, const engine::Vec2& from, float scale)
{
    UserDataManager::sharedInstance()->addNewLaserAim(n);
    flyIcons_->setCallbackWhenIconReachTarget([this] {
        hud_->updateLaserAimCountLabel();
        flyIcons_->setCallbackWhenIconReachTarget([] {});
    });
    flyIcons_->flyTargetIcon(from, hud_->getTargetIconPosition(), scale, 0.75f * hud_->getTargetIconScale());
}

void VortelGameDirector::onVortelWindIsJustUnlocked()
{
    hud_->onVortelWindIsJustUnlocked();
    // The button changes at once and the notification follows 0.8 seconds later; the banner is
    // hidden only then, just before the notification needs the space.
    runInFuture(
        [this] {
            AdsManager::sharedInstance()->hideBannerIfShown();
            notifications_->showVortelWindUnlockNotification();
        },
        0.8f);
}

void VortelGameDirector::onLaserAimIsJustUnlocked()
{
    hud_->onLaserAimIsJustUnlocked();
    // The starter pack's time is recorded at the moment of the unlock, not when the delayed
    // notification appears.
    UserDataManager::sharedInstance()->recordStarterPackActivateRelativeSeconds();
    runInFuture(
        [this] {
            AdsManager::sharedInstance()->hideBannerIfShown();
            notifications_->showLaserAimUnlockNotification();
        },
        0.8f);
}
