/*
 * Answers the questions about progress, ads and ratings, and moves the game from scene to scene.
 * An operation records the mode, the next scene and the one it came from through setTransition(),
 * then fadeToTransitionScene() puts up the transition scene. From there onEnterTransitionScene()
 * may slip in a rating request or an ad before enterNextScene() builds the scene that is due.
 * nextSceneType_ carries what is still to be shown: a scene that is a mere stop on the way leaves
 * its follower there, a final one leaves SceneTypeNone. Platform matters go through the registered
 * services, and scenes come from the registered factory.
 */
#include "src/router/GameManager.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/ScopedTimer.h"
#include "engine/base/SingletonSlot.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/touch/TouchDispatcher.h"
#include "src/router/GameTransitionScene.h"
#include "src/foundation/LevelsScoreManager.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/router/GameSceneFactory.h"
#include "src/router/GameServices.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr float kTransitionFadeSeconds = 0.5f;
constexpr float kLaunchUpFadeSeconds = 0.8f;
// Level indices start at 0, so world 0 holds levels 0 to 10 and world 1 holds 11 to 21. The 36
// worlds of the table below make 396 levels.
constexpr int kLevelsPerWorld = 11;
constexpr int kMinutesBeforeAds = 10;
// An index as well: 30 is the level shown to players as 31.
constexpr int kEndlessUnlockLevelIndex = 30;

// Stars that open the world after each one. World 12's is only 4 above world 11's: kept, since
// the worlds players have open were reached by these numbers.
const int kStarsToUnlockNextWorld[] = {23,  50,  86,  121, 152, 183, 214, 245, 276,  307,  338,  369,
                                       373, 416, 450, 481, 512, 543, 574, 605, 636,  667,  698,  729,
                                       760, 791, 822, 853, 884, 915, 946, 977, 1008, 1039, 1070, 1101};

engine::Director* director()
{
    return engine::Director::sharedDirector();
}

// Neither pointer is owned or deleted here. Both may be null, so the code below reaches them
// through createScene(), picturesOf() and services(), which check.
GameSceneFactory* registeredSceneFactory = nullptr;
GameServices* registeredServices = nullptr;

} // namespace

void GameManager::setSceneFactory(GameSceneFactory* factory)
{
    registeredSceneFactory = factory;
}

void GameManager::setServices(GameServices* services)
{
    registeredServices = services;
}

// Without registered services a default GameServices object answers, so callers need no null
// check.
GameServices& GameManager::services()
{
    static GameServices none;
    return registeredServices != nullptr ? *registeredServices : none;
}

// Returns null when no factory is registered, and the factory's own result may be null too, so
// callers have to check.
engine::Scene* GameManager::createScene(SceneType type) const
{
    return registeredSceneFactory != nullptr ? registeredSceneFactory->createScene(type, salesPromotionEntry_)
                                             : nullptr;
}

std::vector<std::string> GameManager::picturesOf(SceneType type) const
{
    return registeredSceneFactory != nullptr ? registeredSceneFactory->picturesOf(type) : std::vector<std::string>();
}

GameManager* GameManager::sharedInstance()
{
    static engine::SingletonSlot<GameManager> instance;
    return instance.get([] {
        auto* manager = new GameManager(*UserDataManager::sharedInstance(), *StatisticsManager::sharedInstance());
        // The mode is looked up through the manager on each call, so statistics see the current
        // mode and not the one at start-up.
        StatisticsManager::sharedInstance()->setGameModeSource([manager] { return manager->gameMode_; });
        StatisticsManager::sharedInstance()->setFacebookEventSink(
            [](const std::string& name, const StatisticsManager::Parameters& params) {
                services().logFacebookEvent(name, params);
            });
        // Comes last, so the mode source and the event sink are in place before any service
        // starts.
        manager->createServices();
        return manager;
    });
}

GameManager::GameManager(UserDataManager& userData, StatisticsManager& statistics)
    : userData_(&userData), statistics_(&statistics)
{
    initializeGameWorldInfo();
}

GameManager::~GameManager()
{
    // The services made this object, so they also destroy it.
    services().destroyEndlessModeManager(endlessModeManager_);
}

void GameManager::createServices()
{
    services().initializeAds();
    LevelsScoreManager::sharedInstance()->initialize();
    // Only listed here: they decode off the rendering thread once the first frame is drawn.
    SoundManager::sharedInstance()->preloadSoundEffects();
    services().createDailyFreeGift();
    services().requestToSendNotification();
    endlessModeManager_ = services().createEndlessModeManager();
}

// --- progress rules

void GameManager::initializeGameWorldInfo()
{
    worldInfos_.clear();
    for (int world = 0; world < static_cast<int>(std::size(kStarsToUnlockNextWorld)); ++world) {
        // World 0 becomes {10, 23} and world 1 {21, 50}: the index of its last level, then the
        // total of stars that opens the world after it.
        worldInfos_.push_back(
            GameWorldInfo{world * kLevelsPerWorld + kLevelsPerWorld - 1, kStarsToUnlockNextWorld[world]});
    }
    totalLevelsCount_ = kLevelsPerWorld * static_cast<int>(worldInfos_.size());
}

// Rebuilds the full table before cutting it, so a later call can raise the count again and the
// upper bound is the full 36. A count of 0 gives 1 world with 11 levels; 100 gives all 36.
void GameManager::setWorldCount(int count)
{
    initializeGameWorldInfo();
    worldInfos_.resize(static_cast<size_t>(std::clamp(count, 1, static_cast<int>(worldInfos_.size()))));
    totalLevelsCount_ = kLevelsPerWorld * static_cast<int>(worldInfos_.size());
}

// Finds the first world whose exit needs more stars than the player has, which is the furthest
// world the stars open. With 60 stars, 23 and 50 are met and 86 is not, so the result is 2;
// exactly 50 stars gives 2 as well. The result is -1 when every threshold is met.
int GameManager::firstWorldAboveStars() const
{
    const int stars = userData_->getStarsCount();
    for (size_t world = 0; world < worldInfos_.size(); ++world) {
        if (worldInfos_[world].starsToUnlockNextWorld > stars) {
            return static_cast<int>(world);
        }
    }
    return -1;
}

// A level must pass two locks: the progress index, then the stars. With 60 stars world 2 is the
// furthest open and ends at index 32, so level 33 stays locked even when progress has reached it.
bool GameManager::isLevelLocked(int level) const
{
    if (level > userData_->getLastUnlockedLevelIndex()) {
        return true;
    }
    if (worldInfos_.empty()) {
        return level > 0;
    }
    const int world = firstWorldAboveStars();
    // With every threshold met the last world sets the limit, so indices past the table stay
    // locked.
    const GameWorldInfo& open = worldInfos_[world < 0 ? worldInfos_.size() - 1 : static_cast<size_t>(world)];
    return level > open.lastLevelIndex;
}

int GameManager::getLastUnlockedWorldIndex() const
{
    const int world = firstWorldAboveStars();
    return world < 0 ? getTotalWorldCount() - 1 : world;
}

int GameManager::getUnlockNextWorldNeedStarsCount() const
{
    // An empty table would make the index below -1.
    if (worldInfos_.empty()) {
        return 0;
    }
    // This is the total needed, not what is still missing: with 60 stars it returns 86, not 26.
    return worldInfos_[static_cast<size_t>(getLastUnlockedWorldIndex())].starsToUnlockNextWorld;
}

bool GameManager::isAllWorldUnlocked() const
{
    const int world = firstWorldAboveStars();
    // Reaching the last world is enough; its own threshold opens nothing further.
    return world < 0 || world == getTotalWorldCount() - 1;
}

void GameManager::onCurrentLevelCompleted()
{
    const int lastUnlocked = userData_->getLastUnlockedLevelIndex();
    // Only completing the newest unlocked level moves progress on; replaying an older one changes
    // nothing. Stars are not checked, so the index can step into a world that is still closed,
    // which isNextUnlockedWorldFirstLevel() detects.
    if (currentLevelIndex_ == lastUnlocked) {
        userData_->saveLastUnlockedLevelIndex(lastUnlocked + 1);
    }
}

// True when progress stands at the first level of a world the stars do not open yet. With 60 stars
// and progress at 33, world 2 ends at 32 and asks for 86, so level 33 qualifies; at 86 stars it no
// longer does.
bool GameManager::isNextUnlockedWorldFirstLevel(int level) const
{
    if (level != userData_->getLastUnlockedLevelIndex()) {
        return false;
    }
    const int stars = userData_->getStarsCount();
    for (const GameWorldInfo& world : worldInfos_) {
        if (world.starsToUnlockNextWorld > stars && level == world.lastLevelIndex + 1) {
            return true;
        }
    }
    return false;
}

bool GameManager::isCurrentWorldLevelsPassedButStarsNotEnough() const
{
    return isNextUnlockedWorldFirstLevel(userData_->getLastUnlockedLevelIndex());
}

int GameManager::getNextUnlockedWorldFirstLevelIndex() const
{
    // -1 means that no world is waiting for stars.
    return isCurrentWorldLevelsPassedButStarsNotEnough() ? userData_->getLastUnlockedLevelIndex() : -1;
}

bool GameManager::isEndlessModeUnlocked() const
{
    return userData_->isVortelWindUnlocked() && userData_->isLaserAimUnlocked() &&
           userData_->getLastUnlockedLevelIndex() >= kEndlessUnlockLevelIndex;
}

bool GameManager::shouldShowEndlessUnlockMessage() const
{
    // The same three conditions as isEndlessModeUnlocked(), and the message must not have been
    // shown before.
    return userData_->getLastUnlockedLevelIndex() >= kEndlessUnlockLevelIndex && userData_->isVortelWindUnlocked() &&
           userData_->isLaserAimUnlocked() && !userData_->hasShownEndlessModeUnlockMessage();
}

bool GameManager::shouldShowBannerAds() const
{
    // All four conditions must hold; the last keeps banners away for the first ten minutes of
    // play.
    return bannersAllowed_ && roomHasBannerSpace_ && !userData_->isAdsRemoved() &&
           userData_->getUserTotalPlayedMinutes() >= kMinutesBeforeAds;
}

bool GameManager::shouldShowInterstitialAds() const
{
    return !userData_->isAdsRemoved() && userData_->hasLongEnoughSinceLastShowInterstitialAds() &&
           userData_->getUserTotalPlayedMinutes() >= kMinutesBeforeAds;
}

bool GameManager::shouldShowRequestRatingDialogWhenGameWin() const
{
    // The minutes come from the statistics here, while the ad rules above take theirs from the
    // user data.
    return lastClassicWinHadThreeStars_ && !userData_->hasUserRatedCurrentVersion() &&
           statistics_->getTotalPlayedMinutes() >= kMinutesBeforeAds && userData_->hasLongEnoughSinceLastRequestRating();
}

bool GameManager::shouldShowSystemRequestRatingDialog() const
{
    return lastClassicWinHadThreeStars_ && !userData_->hasUserRatedCurrentVersionWithOSAPI() &&
           statistics_->getTotalPlayedMinutes() >= kMinutesBeforeAds && services().isOSSupportInAppRating() &&
           !userData_->hasReachedOSLimitedInAPPRateCount();
}

void GameManager::tryToShowSystemInAppRequestRatingDialog()
{
    if (!shouldShowSystemRequestRatingDialog()) {
        return;
    }
    services().showInAppRequestRatingDialog();
    // No answer comes back from the dialog, so the request is recorded whether or not the player
    // rated.
    userData_->saveUserRatedWithOSAPIVersionString();
    userData_->increaseAndRecordUserRateCountWithOSAPI();
    userData_->saveRequestUserRatingTime();
}

bool GameManager::shouldEnterFortuneWheelSceneBeforeEnterLevelSelectScene() const
{
    // Needs at least one of the two aids unlocked, a gift left for the day, a reward video ready,
    // and no earlier showing today.
    return (userData_->isLaserAimUnlocked() || userData_->isVortelWindUnlocked()) &&
           services().getRemainedDailyGiftCount() >= 1 && services().isRewardVideoAdsReadyToPlay() &&
           !userData_->hasShowFortuneWheelBeforeEnterLevelMapSceneToday();
}

// --- scene operations

void GameManager::setTransition(GameMode mode, SceneType next, SceneType from)
{
    // Only records; the screen changes in fadeToTransitionScene(). onEnterTransitionScene()
    // compares `from` with `next` to decide on ads and ratings, so the value given for `from` has
    // effects beyond naming a scene.
    gameMode_ = mode;
    nextSceneType_ = next;
    transitionFromSceneType_ = from;
}

void GameManager::fadeToTransitionScene()
{
    // Works from nextSceneType_, so setTransition() has to come first.
    prepareAtlasesOf(nextSceneType_);
    director()->replaceScene(engine::TransitionFade::create(kTransitionFadeSeconds, GameTransitionScene::scene()));
}

void GameManager::hideBanner()
{
    services().hideBannerIfShown();
}

void GameManager::startClassicLevel(int level, SceneType from)
{
    currentLevelIndex_ = level;
    userData_->saveLastPlayedLevelIndex(level);
    // The promotion rule reads the level about to start.
    SceneType next = SceneTypeClassicGame;
    if (services().shouldShowPromotionPackageBeforeEnterLevel()) {
        salesPromotionEntry_ = SalesPromotionEntryBeforeLevel;
        // The level is not lost: after the promotion scene enterNextScene() leaves
        // SceneTypeClassicGame as the next one.
        next = SceneTypeSalesPromotion;
    }
    setTransition(GameModeClassic, next, from);
    fadeToTransitionScene();
}

void GameManager::startPlayClassicLevelFromLevelSelectScene(int level)
{
    startClassicLevel(level, SceneTypeLevelSelect);
}

void GameManager::startPlayClassicLevelFromGameScene(int level)
{
    startClassicLevel(level, SceneTypeClassicGame);
}

void GameManager::restartCurrentGame()
{
    if (gameMode_ != GameModeClassic && gameMode_ != GameModeEndless)
        return;
    const SceneType scene = gameMode_ == GameModeClassic ? SceneTypeClassicGame : SceneTypeEndlessGame;
    // The same scene on both sides is a pair that onEnterTransitionScene() checks, so a restart
    // can bring up an ad.
    setTransition(gameMode_, scene, scene);
    fadeToTransitionScene();
}

void GameManager::enterLevelSelectOrDueFortuneWheel(SceneType fromWhenDue, SceneType fromOtherwise)
{
    if (shouldEnterFortuneWheelSceneBeforeEnterLevelSelectScene()) {
        // Saved before leaving, so the wheel is not due again on the same day.
        userData_->saveShowFortuneWheelBeforeEnterLevelMapSceneDate();
        // onBackFromGamePlayScene() reads this number: in wheel mode 2 leads back to the level map
        // and other values to the main menu.
        fortuneWheelEntry_ = 1;
        setTransition(GameModeFortuneWheel, SceneTypeFortuneWheel, fromWhenDue);
    } else {
        setTransition(GameModeNone, SceneTypeLevelSelect, fromOtherwise);
    }
    fadeToTransitionScene();
}

void GameManager::backToLevelSelectSceneFromGameScene()
{
    hideBanner();
    enterLevelSelectOrDueFortuneWheel(SceneTypeClassicGame, SceneTypeClassicGame);
}

void GameManager::backToMainMenuScene()
{
    hideBanner();
    // `from` stays as the previous transition left it.
    setTransition(GameModeNone, SceneTypeMainMenu, transitionFromSceneType_);
    fadeToTransitionScene();
}

void GameManager::enterLevelSelectSceneFromMainMenu()
{
    // The pair of classic game and fortune wheel matches no rule in onEnterTransitionScene(), so a
    // due wheel opens without an ad or a rating request.
    enterLevelSelectOrDueFortuneWheel(SceneTypeClassicGame, SceneTypeMainMenu);
}

void GameManager::enterFortuneWheelSceneFromLevelSelectScene()
{
    fortuneWheelEntry_ = 1;
    setTransition(GameModeFortuneWheel, SceneTypeFortuneWheel, SceneTypeClassicGame);
    fadeToTransitionScene();
}

void GameManager::backToPreviousSceneFromFortuneWheelScene()
{
    SceneType next = SceneTypeLevelSelect;
    // The launch mark is used up here, so later visits to the wheel lead back to the level map.
    if (fortuneWheelEnteredAtLaunch_) {
        fortuneWheelEnteredAtLaunch_ = false;
        next = SceneTypeMainMenu;
    }
    setTransition(GameModeNone, next, SceneTypeFortuneWheel);
    fadeToTransitionScene();
}

void GameManager::startPlayEndlessMode()
{
    // -1 stands for no classic level.
    currentLevelIndex_ = -1;
    setTransition(GameModeEndless, SceneTypeEndlessGame, SceneTypeMainMenu);
    fadeToTransitionScene();
    // The endless manager is dereferenced, so createServices() must have run. The endless scene
    // itself is built later, in enterNextScene().
    services().startEndlessModeFromBegin(*endlessModeManager_);
}

void GameManager::playEndlessModeNextRound()
{
    currentLevelIndex_ = -1;
    // Going from endless to endless allows an ad between rounds, but no rating request.
    setTransition(GameModeEndless, SceneTypeEndlessGame, SceneTypeEndlessGame);
    fadeToTransitionScene();
    services().playEndlessModeNextRound(*endlessModeManager_);
}

void GameManager::backToMainMenuFromEndlessModeScene()
{
    hideBanner();
    // This pair can bring up a rating request or, failing that, an ad.
    setTransition(GameModeNone, SceneTypeMainMenu, SceneTypeEndlessGame);
    fadeToTransitionScene();
}

void GameManager::backToMainMenuSceneAndShowLeaderboard()
{
    // Remembered across the transition, until the main menu asks for it through the method below.
    showLeaderboardOnMainMenu_ = true;
    backToMainMenuFromEndlessModeScene();
}

bool GameManager::checkAndResetShouldShowLeaderboardWhenEnterMainMenuScene()
{
    const bool show = showLeaderboardOnMainMenu_;
    // Cleared on reading, so the leaderboard opens for one visit only.
    showLeaderboardOnMainMenu_ = false;
    return show;
}

void GameManager::enterSalesPromotionSceneFromLeaderboardDialogStarterPack()
{
    // enterNextScene() reads this to decide what follows the promotion: nothing is queued for the
    // two starter pack entries, a classic level for the entry before a level.
    salesPromotionEntry_ = SalesPromotionEntryLeaderboardStarterPack;
    setTransition(gameMode_, SceneTypeSalesPromotion, SceneTypeMainMenu);
    fadeToTransitionScene();
}

void GameManager::enterSalesPromotionSceneFromLevelSelectSceneStarterPack()
{
    salesPromotionEntry_ = SalesPromotionEntryLevelSelectStarterPack;
    setTransition(gameMode_, SceneTypeSalesPromotion, SceneTypeLevelSelect);
    fadeToTransitionScene();
}

void GameManager::enterGameSceneFromSalesPromotionScene()
{
    setTransition(GameModeClassic, SceneTypeClassicGame, SceneTypeSalesPromotion);
    fadeToTransitionScene();
}

void GameManager::backToLevelSelectSceneFromSalesPromotionScene()
{
    setTransition(GameModeNone, SceneTypeLevelSelect, SceneTypeSalesPromotion);
    fadeToTransitionScene();
}

void GameManager::continueNextScene()
{
    // Sets no transition of its own: nextSceneType_ already holds the follower that
    // enterNextScene() left when it showed a stop on the way.
    fadeToTransitionScene();
}

// --- operations of older screens

void GameManager::onBackFromGamePlayScene()
{
    // A fortune wheel entered with mark 2 goes back to the level map, just like a classic game.
    if (gameMode_ == GameModeClassic || (gameMode_ == GameModeFortuneWheel && fortuneWheelEntry_ == 2)) {
        backToLevelSelectSceneFromGameScene();
        return;
    }
    const SceneType from = gameMode_ == GameModeFortuneWheel ? SceneTypeClassicGame : SceneTypeNoScene;
    hideBanner();
    setTransition(GameModeNone, SceneTypeMainMenu, from);
    fadeToTransitionScene();
}

void GameManager::playNextLevelOrBackToLevelSelectionScene()
{
    // 4 is no mode of its own; the older screens passed it all the same.
    const int mode = gameMode_;
    if (mode != GameModeClassic && mode != 4 && mode != GameModeFortuneWheel)
        return;
    // Every sixth level leads back instead of on: indices 5, 11, 17 and so forth, which players
    // see as levels 6, 12 and 18.
    if (currentLevelIndex_ >= totalLevelsCount_ || (currentLevelIndex_ + 1) % 6 == 0)
        onBackFromGamePlayScene();
    else
        playNextClassicLevel();
}

void GameManager::playNextClassicLevel()
{
    // The raised index is saved as the last one played. Unlike startClassicLevel(), this looks for
    // no promotion.
    ++currentLevelIndex_;
    userData_->saveLastPlayedLevelIndex(currentLevelIndex_);
    setTransition(GameModeClassic, SceneTypeClassicGame, SceneTypeClassicGame);
    fadeToTransitionScene();
}

void GameManager::restartEndlessMode()
{
    // Only the scene is started again; unlike playEndlessModeNextRound(), the endless manager is
    // not told.
    currentLevelIndex_ = -1;
    setTransition(GameModeEndless, SceneTypeEndlessGame, SceneTypeEndlessGame);
    fadeToTransitionScene();
}

void GameManager::restartLevelSelectionScene()
{
    setTransition(gameMode_, SceneTypeLevelSelect, SceneTypeLevelSelect);
    fadeToTransitionScene();
}

void GameManager::enterRequestRatingScene()
{
    setTransition(GameModeNone, SceneTypeRequestRating, SceneTypeClassicGame);
    fadeToTransitionScene();
}

void GameManager::startPlayFortuneWheelFromHomeScene()
{
    fortuneWheelEntry_ = 0;
    setTransition(GameModeFortuneWheel, SceneTypeFortuneWheel, SceneTypeMainMenu);
    fadeToTransitionScene();
}

void GameManager::backToMainMenuSceneFromFortuneWheelScene()
{
    setTransition(GameModeNone, SceneTypeMainMenu, SceneTypeFortuneWheel);
    fadeToTransitionScene();
}

void GameManager::backToLevelSelectSceneFromFortuneWheelScene()
{
    setTransition(GameModeNone, SceneTypeLevelSelect, SceneTypeFortuneWheel);
    fadeToTransitionScene();
}

void GameManager::enterFortuneWheelSceneAtLaunchUp()
{
    // Skips the transition scene: the wheel is built at once and faded in over 0.8 seconds, with
    // mode and next scene left alone. The mark makes the way back lead to the main menu. If no
    // wheel can be built, the current scene stays.
    fortuneWheelEnteredAtLaunch_ = true;
    if (engine::Scene* wheel = createScene(SceneTypeFortuneWheel))
        director()->replaceScene(engine::TransitionFade::create(kLaunchUpFadeSeconds, wheel));
}

void GameManager::onInterstitialAdsDidDismissed()
{
    // By now nextSceneType_ holds the scene put aside for after the ad.
    enterNextScene();
}

bool GameManager::isMiniGameSceneEnteredFromClassicScene() const
{
    return fortuneWheelEntry_ == 2;
}

// --- the hand-over

void GameManager::onEnterTransitionScene()
{
    // Both are copied first, since the two try methods below change nextSceneType_.
    const SceneType from = transitionFromSceneType_;
    const SceneType next = nextSceneType_;
    if (from == SceneTypeEndlessGame && next == SceneTypeEndlessGame) {
        // Stored before the ad is tried, because enterNextScene() takes the follower from here
        // once it shows the ad scene.
        sceneTypeAfterAdsOrRating_ = next;
        tryInterstitial();
    } else if ((from == SceneTypeEndlessGame && next == SceneTypeMainMenu) ||
               (from == SceneTypeClassicGame && (next == SceneTypeLevelSelect || next == SceneTypeClassicGame))) {
        sceneTypeAfterAdsOrRating_ = next;
        // A rating request does the hand-over itself, so going on would build a second scene. It
        // also rules out an ad in the same transition.
        if (tryRatingRequest())
            return;
        tryInterstitial();
    }
    enterNextScene();
}

bool GameManager::tryRatingRequest()
{
    if (!shouldShowRequestRatingDialogWhenGameWin())
        return false;
    hideBanner();
    // Set before enterNextScene(), which builds this type and then moves nextSceneType_ on to the
    // stored follower.
    nextSceneType_ = SceneTypeRequestRating;
    enterNextScene();
    userData_->increaseAndRecordRateForCurrVersionPromptCount();
    return true;
}

void GameManager::tryInterstitial()
{
    // The call that really shows the ad comes last, so it is made only when the rules allow one.
    if (!shouldShowInterstitialAds() || !services().tryToShowInterstitialAdsIfReady())
        return;
    hideBanner();
    // Just the type changes here; the caller goes on to enterNextScene(), which builds the ad
    // scene.
    nextSceneType_ = SceneTypeInterstitialAds;
}

engine::Scene* GameManager::sceneInsteadOfUnplayableLevel()
{
    // Nothing was played, so nothing is stored: back where the level was chosen.
    if (gameMode_ == GameModeClassic) {
        engine::log("quillora: level %d cannot be read; back to the map", currentLevelIndex_ + 1);
        gameMode_ = GameModeNone;
        return createScene(SceneTypeLevelSelect);
    }
    engine::log("quillora: the endless level cannot be read; back to the main menu");
    gameMode_ = GameModeNone;
    return createScene(SceneTypeMainMenu);
}

void GameManager::enterNextScene()
{
    // Nothing is waiting to be shown, but the held atlases still have to be let go.
    if (nextSceneType_ == SceneTypeNone) {
        sceneTextures_.releaseHeldAtlases();
        return;
    }
    // Done before the build, so touch delegates the new scene registers while it is made are kept.
    director()->getTouchDispatcher()->removeAllDelegates();
    engine::ScopedTimer timer("build of the next scene");
    engine::Scene* scene = nullptr;
    switch (nextSceneType_) {
    case SceneTypeMainMenu:
        scene = createScene(SceneTypeMainMenu);
        // SceneTypeNone ends the chain: another call would build nothing.
        nextSceneType_ = SceneTypeNone;
        break;
    case SceneTypeLevelSelect:
        scene = createScene(SceneTypeLevelSelect);
        nextSceneType_ = SceneTypeNone;
        break;
    case SceneTypeClassicGame:
    case SceneTypeEndlessGame:
        scene = createScene(nextSceneType_);
        nextSceneType_ = SceneTypeNone;
        if (scene == nullptr)
            scene = sceneInsteadOfUnplayableLevel();
        break;
    case SceneTypeFortuneWheel:
        scene = createScene(SceneTypeFortuneWheel);
        nextSceneType_ = SceneTypeNone;
        break;
    case SceneTypeGameStore:
        scene = createScene(SceneTypeGameStore);
        nextSceneType_ = SceneTypeNone;
        break;
    case SceneTypeInterstitialAds:
    case SceneTypeRequestRating:
        // The order matters, as each line uses what the next one overwrites. For an ad between a
        // classic game and the level map, `from` becomes the ad scene, the next scene becomes the
        // level map, and the stored follower is emptied.
        scene = createScene(nextSceneType_);
        transitionFromSceneType_ = nextSceneType_;
        nextSceneType_ = sceneTypeAfterAdsOrRating_;
        sceneTypeAfterAdsOrRating_ = SceneTypeNoScene;
        break;
    case SceneTypeSalesPromotion:
        switch (salesPromotionEntry_) {
        case SalesPromotionEntryBeforeLevel:
            scene = createScene(SceneTypeSalesPromotion);
            // The promotion stands in front of a level, so the level is queued behind it.
            nextSceneType_ = SceneTypeClassicGame;
            break;
        case SalesPromotionEntryLeaderboardStarterPack:
            scene = createScene(SceneTypeSalesPromotion);
            nextSceneType_ = SceneTypeNone;
            break;
        case SalesPromotionEntryLevelSelectStarterPack:
            scene = createScene(SceneTypeSalesPromotion);
            nextSceneType_ = SceneTypeNone;
            break;
        }
        break;
    default:
        // Any larger number (the empty-field mark among them) shows the main menu.
        if (nextSceneType_ > SceneTypeNone)
            scene = createScene(SceneTypeMainMenu);
        break;
    }
    // Let go only after the new scene has been built.
    sceneTextures_.releaseHeldAtlases();
    if (scene == nullptr)
        return;
    // True in the same call that built the ad scene, because the switch above has just set it. The
    // mark is cleared afterwards, so the scene after the ad fades in as usual.
    if (transitionFromSceneType_ == SceneTypeInterstitialAds) {
        // The ad is already on screen: no fade.
        director()->replaceScene(scene);
        transitionFromSceneType_ = SceneTypeNoScene;
    } else {
        director()->replaceScene(engine::TransitionFade::create(kTransitionFadeSeconds, scene));
    }
}
