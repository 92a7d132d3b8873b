#pragma once

#include "src/foundation/GameMode.h"
#include "src/router/GameWorldInfo.h"
#include "src/router/SceneTextures.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
} // namespace engine
class EndlessModeManager;
class GameSceneFactory;
class GameServices;
class StatisticsManager;
class UserDataManager;

// The owner of the game's flow between screens. Every scene change after the launch scene's
// first goes through one of its scene operations: they record the mode, the next scene and the
// scene being left, then fade into the hand-over scene, which calls onEnterTransitionScene.
// Also holds the progress rules: which levels and worlds are open, when power-ups and endless
// mode unlock, and when a banner, an interstitial or a rating request may show.
// The atlases the scenes load it leaves to its SceneTextures.
// Created on first use (by the launch scene), never destroyed; rendering thread only.
class GameManager {
public:
    enum SceneType : int {
        SceneTypeMainMenu = 0,
        SceneTypeLevelSelect = 1,
        SceneTypeClassicGame = 2,
        SceneTypeEndlessGame = 3,
        SceneTypeInterstitialAds = 4,
        SceneTypeFortuneWheel = 5,
        SceneTypeRequestRating = 6,
        SceneTypeSalesPromotion = 7,
        SceneTypeNone = 8,       // nothing pending
        SceneTypeNoScene = 9,    // an empty remembered or left-scene field
        SceneTypeGameStore = 10, // the older store; only gotoGameStoreScene leads there
    };

    // The game modes under the router's name.
    using GameMode = ::GameMode;
    static constexpr GameMode GameModeNone = ::GameModeNone;
    static constexpr GameMode GameModeClassic = ::GameModeClassic;
    static constexpr GameMode GameModeEndless = ::GameModeEndless;
    static constexpr GameMode GameModeFortuneWheel = ::GameModeFortuneWheel;

    // Which promotion scene SceneTypeSalesPromotion builds.
    enum SalesPromotionEntry : int {
        SalesPromotionEntryBeforeLevel = 0,
        SalesPromotionEntryLeaderboardStarterPack = 1,
        SalesPromotionEntryLevelSelectStarterPack = 2,
    };

    // The scenes and managers of the subsystems above the router, registered by the shell before
    // the game's manager is created; null registers none. Neither is owned.
    static void setSceneFactory(GameSceneFactory* factory);
    static void setServices(GameServices* services);
    // The registered services, or answers without the subsystems above the router.
    static GameServices& services();

    // The game's one manager; its creation also sets up the ads, the level scores, the sound
    // effects, the daily gift, the local notifications and the endless mode.
    static GameManager* sharedInstance();
    // Tests of the rules make their own over their own settings and statistics.
    GameManager(UserDataManager& userData, StatisticsManager& statistics);
    // The game's own is destroyed only between test cases.
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // --- progress rules
    void initializeGameWorldInfo();
    // Keeps the first `count` worlds of the table (clamped to 1 and all of them): a map of a few
    // worlds, for measuring what grows with their number.
    void setWorldCount(int count);
    int getTotalWorldCount() const { return static_cast<int>(worldInfos_.size()); }
    int getTotalLevelsCount() const { return totalLevelsCount_; }
    const std::vector<GameWorldInfo>& getWorldInfos() const { return worldInfos_; }

    bool isLevelLocked(int level) const;
    // The first world whose threshold is above the stars; the last world when none is.
    int getLastUnlockedWorldIndex() const;
    int getUnlockNextWorldNeedStarsCount() const;
    bool isAllWorldUnlocked() const;
    // On a classic win: the level after the last unlocked one opens.
    void onCurrentLevelCompleted();
    bool isNextUnlockedWorldFirstLevel(int level) const;
    bool isCurrentWorldLevelsPassedButStarsNotEnough() const;
    int getNextUnlockedWorldFirstLevelIndex() const;

    bool isEndlessModeUnlocked() const;
    bool shouldShowEndlessUnlockMessage() const;
    // The wheel opens by itself before the level map: a power-up unlocked, a gift available,
    // a rewarded video ready, and not yet today.
    bool shouldEnterFortuneWheelSceneBeforeEnterLevelSelectScene() const;
    bool shouldShowBannerAds() const;
    // The interstitial rule without the ready ad, which the router asks the ad manager for.
    bool shouldShowInterstitialAds() const;
    // The rating-scene rule of the hand-over step.
    bool shouldShowRequestRatingDialogWhenGameWin() const;
    // The platform's own rating dialog after a three-star win, where the platform has one.
    bool shouldShowSystemRequestRatingDialog() const;
    void tryToShowSystemInAppRequestRatingDialog();

    // --- scene operations
    void startPlayClassicLevelFromLevelSelectScene(int level);
    void startPlayClassicLevelFromGameScene(int level);
    // Only in classic or endless mode.
    void restartCurrentGame();
    void backToLevelSelectSceneFromGameScene();
    void backToMainMenuScene();
    void enterLevelSelectSceneFromMainMenu();
    void enterFortuneWheelSceneFromLevelSelectScene();
    void backToPreviousSceneFromFortuneWheelScene();
    void startPlayEndlessMode();
    void playEndlessModeNextRound();
    void backToMainMenuFromEndlessModeScene();
    void backToMainMenuSceneAndShowLeaderboard();
    // Answers whether the main menu should open the leaderboard, and clears the request.
    bool checkAndResetShouldShowLeaderboardWhenEnterMainMenuScene();
    void enterSalesPromotionSceneFromLeaderboardDialogStarterPack();
    void enterSalesPromotionSceneFromLevelSelectSceneStarterPack();
    void enterGameSceneFromSalesPromotionScene();
    void backToLevelSelectSceneFromSalesPromotionScene();
    // After the interstitial or rating scene: on to the remembered scene.
    void continueNextScene();

    // Operations of older screens; nothing in the game calls them.
    void onBackFromGamePlayScene();
    void playNextLevelOrBackToLevelSelectionScene();
    void playNextClassicLevel();
    void restartEndlessMode();
    void restartLevelSelectionScene();
    void enterRequestRatingScene();
    void startPlayFortuneWheelFromHomeScene();
    void backToMainMenuSceneFromFortuneWheelScene();
    void backToLevelSelectSceneFromFortuneWheelScene();
    void enterFortuneWheelSceneAtLaunchUp();
    void onInterstitialAdsDidDismissed();
    bool isMiniGameSceneEnteredFromClassicScene() const;
    void startPlayMiniGame();

    // Operations of an older store and of coin-priced levels; nothing in the game calls them.
    // Coins, fire balls and bumpers of a store pack; all 0 for an unknown pack.
    void getGameStoreBubblesPackInfo(int pack, int& coins, int& fireBalls, int& bumpers) const;
    int getTotalStorePacksCount() const { return 11; }
    int getBubblesPackIAPPrice(int pack) const;
    int getFreeCoinsCountWhenUserWatchedAdsVideo() const;
    int getFreeCoinsCountWhenUserRated() const;
    int getCoinsCountForRecovery() const;
    bool isRecoveryAllowedWhenLevelFailed() const;
    bool shouldShowRateButtonOnStoreCell(int cellType) const;
    bool doesLevelNeedsCoinsToPlay(int level) const { return level % 6 == 0; }
    bool isCurrentLevelNeedsCoins() const { return currentLevelIndex_ % 6 == 0 && currentLevelIndex_ > 0; }
    int getNeedCoinsCountForLevel(int level) const;
    // Mode 0 and a fade into the hand-over scene, with the next scene left as it is.
    void gotoGameStoreScene();
    void setMaybeShouldShowUsageTipForLevelSelectionScene();
    bool shouldShowUsageTipsForLevelSelectionScene() const { return shouldShowLevelSelectionUsageTip_; }
    void setHasShownUsageTipForLevelSelectionScene() { shouldShowLevelSelectionUsageTip_ = false; }
    void onGameWin();
    void onGameLose();

    // The hand-over scene's step: a rating request or an interstitial may go in between.
    void onEnterTransitionScene();
    // Builds the scene of nextSceneType_ and replaces the running one with it.
    void enterNextScene();

    // --- atlases and launch image
    // The atlases the scenes hold and the files readied for the next scene.
    SceneTextures& sceneTextures() { return sceneTextures_; }
    // The scene textures' counted atlas holds.
    void loadTextureToCache(const char* name, const char* extension);
    void purgeTextureFromCache(const char* name, const char* extension);
    // Readies the atlases and pictures the scene of `type` loads, before a fade (see
    // SceneTextures::prepare). The next enterNextScene lets the held ones go.
    void prepareAtlasesOf(SceneType type);
    void loadCommonObjectsTextureToCache();
    void purgeCommonObjectsTextureFromCache();
    void loadMainMenuTexturesToCache();
    void purgeMainMenuTexturesFromCache();
    void loadLevelSelectionSceneTextureToCache();
    void purgeLevelSelectionSceneTextureFromCache();
    void loadGameSceneTextureToCache();
    void purgeGameSceneTextureFromCache();
    void loadNewUserGuideTextureToCache();
    void purgeNewUserGuideTextureFromCache();
    void loadFortuneWheelTextureToCache();
    void purgeFortuneWheelTextureFromCache();
    // Atlases of screens that are never shown.
    void loadMainTexturesToCache();
    void purgeMainTexturesFromCache();
    void loadTextsTextureToCache();
    void purgeTextTextureCache();
    void loadStoreTextureToCache();
    void purgeStoreTextureCache();
    void loadLaunchUpTextureToCache();
    void purgeLaunchUpTextureCache();
    void loadUsageTipTextureToCache();
    void purgeUsageTipTextureToCache();
    // "Default" with the suffix of the window height in points, ".png".
    static std::string getLaunchUpImageName();
    static std::string getLaunchUpImageFilePath();

    // --- the current game and the scene switch
    GameMode getGameMode() const { return gameMode_; }
    void setGameMode(GameMode mode) { gameMode_ = mode; }
    // Which promotion scene SceneTypeSalesPromotion builds.
    void setSalesPromotionEntry(SalesPromotionEntry entry) { salesPromotionEntry_ = entry; }
    // The 0-based classic level being played; -1 in endless mode.
    int getCurrentLevelIndex() const { return currentLevelIndex_; }
    void setCurrentLevelIndex(int level) { currentLevelIndex_ = level; }
    SceneType getNextSceneType() const { return nextSceneType_; }
    void setNextSceneType(SceneType type) { nextSceneType_ = type; }
    // The scene a switch comes from.
    SceneType getTransitionFromSceneType() const { return transitionFromSceneType_; }
    void setTransitionFromSceneType(SceneType type) { transitionFromSceneType_ = type; }
    // The scene to build after the interstitial or rating scene.
    SceneType getSceneTypeAfterAdsOrRating() const { return sceneTypeAfterAdsOrRating_; }
    void setSceneTypeAfterAdsOrRating(SceneType type) { sceneTypeAfterAdsOrRating_ = type; }
    bool getShowLeaderboardOnMainMenu() const { return showLeaderboardOnMainMenu_; }
    void setShowLeaderboardOnMainMenu(bool show) { showLeaderboardOnMainMenu_ = show; }
    void setFortuneWheelEnteredAtLaunch(bool entered) { fortuneWheelEnteredAtLaunch_ = entered; }
    // Cleared by the play director when it is made, set on a three-star classic win; the
    // rating rules read it.
    bool getLastClassicWinHadThreeStars() const { return lastClassicWinHadThreeStars_; }
    void setLastClassicWinHadThreeStars(bool threeStars) { lastClassicWinHadThreeStars_ = threeStars; }
    // Set by the play room when the screen leaves room for a bottom banner.
    void setRoomHasBannerSpace(bool space) { roomHasBannerSpace_ = space; }
    // Set by onGameWin and onGameLose; nothing in the game reads them.
    bool isGameWon() const { return gameWon_; }
    bool isGameLost() const { return gameLost_; }
    // Made with the game's manager by the registered services; null without them.
    EndlessModeManager* getEndlessModeManager() const { return endlessModeManager_; }

private:
    // The services the game's manager sets up at its creation, in their order.
    void createServices();
    // Index of the first world whose threshold is above the stars, or -1.
    int firstWorldAboveStars() const;

    // Sets mode, next and left scene; any may be left as it is by passing the current value.
    void setTransition(GameMode mode, SceneType next, SceneType from);
    // The registered factory's scene of `type`, null without one.
    engine::Scene* createScene(SceneType type) const;
    // The registered factory's picture files of `type`, none without one.
    std::vector<std::string> picturesOf(SceneType type) const;
    // Fades for 0.5 s into a new hand-over scene, readying the next scene's atlases.
    void fadeToTransitionScene();
    void startClassicLevel(int level, SceneType from);
    // The wheel decides both where the level map road goes and what the map's mode is.
    void enterLevelSelectOrDueFortuneWheel(SceneType fromWhenDue, SceneType fromOtherwise);
    void hideBanner();
    bool tryRatingRequest();
    void tryInterstitial();
    // For a play scene whose level cannot be played: the map (classic) or the main menu.
    engine::Scene* sceneInsteadOfUnplayableLevel();

    GameMode gameMode_ = GameModeNone;
    SalesPromotionEntry salesPromotionEntry_ = SalesPromotionEntryBeforeLevel;
    int currentLevelIndex_ = -1;
    SceneType nextSceneType_ = SceneTypeMainMenu;
    SceneType transitionFromSceneType_ = SceneTypeMainMenu;
    SceneType sceneTypeAfterAdsOrRating_ = SceneTypeNoScene;
    bool showLeaderboardOnMainMenu_ = false;
    bool fortuneWheelEnteredAtLaunch_ = false;
    bool lastClassicWinHadThreeStars_ = false;
    bool roomHasBannerSpace_ = false;
    bool gameWon_ = false;
    bool gameLost_ = false;
    EndlessModeManager* endlessModeManager_ = nullptr;
    UserDataManager* userData_;
    StatisticsManager* statistics_;
    std::vector<GameWorldInfo> worldInfos_;
    int totalLevelsCount_ = 0;

    // 2 at creation, 1 once the wheel was entered on the level-map road, 0 from the home road.
    int fortuneWheelEntry_ = 2;
    SceneTextures sceneTextures_;
    bool bannersAllowed_ = true;
    bool shouldShowLevelSelectionUsageTip_ = false;
};
