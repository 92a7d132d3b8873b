#pragma once

#include "engine/base/Application.h"

#include <map>
#include <string>

// The game's application object: starts the game when launching has finished and follows the
// app into the background and back. Exactly one exists (made by the renderer's first init
// callback), never destroyed but between test cases. Also carries the platform hooks, whose answers are fixed here.
class GameApplication : public engine::Application {
public:
    GameApplication();
    ~GameApplication() override;

    // Settings, the GL view, the 1/60 s frame period and the launch scene.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    // Background music stays paused.
    void applicationWillEnterForeground() override;
    virtual bool initInstance() { return true; }

    // The window's focus: played time is recorded before the resign notification goes out.
    void onApplicationWillResignActive();
    void onApplicationDidBecameActive();

    // --- platform hooks (the static ones are asked also before the application exists)
    void recordUserPlayedTime() {}
    void setViewControllers(void* viewController, void*) { viewController_ = viewController; }
    void onBannerAdsShowsUp(float first, float second, float third);
    void getCurrentBannerAdsInfo(float& first, float& second, float& third) const;
    void onAdsWillPresentModalView();
    void onInterstitialAdsDidDismissed();
    void onInterstitialAdsWillDismiss();
    void hideBannerRemoveAdsButton();
    void onRemoveAdsTaskIsFinished();
    void onUserClickedTheRatingButtonOnFreeCoinsAlertView();
    void onMobVistaVideoAdsPlayedSuccessfully();
    void onMobVistaVideoAdsIsReadyToPlay();
    void onMobVistaSDKInitialized();

    void showBannerAdsView() {}
    void hideBannerAdsView() {}
    void pauseBannerAdsRequest() {}
    void resumeBannerAdsRequest() {}
    void startBannerAdsRequestLoop() {}
    void switchToNextBannerAdsProvider() {}
    void removeCurrentBannerAdsView() {}
    void goToAppStoreCurrentAppPage() {}
    void onNewVersionSceneIsShownUp() {}
    void logEvent(const char*, bool) {}
    void logEvent(const std::string&, const std::map<std::string, std::string>&, bool) {}
    void logEndTimedEvent(const std::string&, const std::map<std::string, std::string>&) {}
    void jumpToAppRatingPage() {}
    void onUserCheckedPushedApp() {}
    void openPushedAppStorePage() {}
    void openPushedAppStorePage(const std::string&, const std::string&) {}
    void openURL(const std::string&) {}
    void printMemoryUsage() {}
    void setHasShownUsageTip() {}
    void giveUserFireBallsAndBumpersFor1stTimePlay() {}
    void setHasShownMiniGameTip() {}
    void setHasShowLevelSelectionUsageTip() {}
    void saveKiipMoment(const char*, int) {}
    void onHalvornInterstitialAdsClosed() {}
    void onHalvornInterstitialAdsClicked() {}
    void onHalvornInterstitialAdsPresented() {}
    void onHalvornSplashAdsClosed() {}
    void onHalvornSplashAdsPresented() {}
    void onHalvornSplashAdsClicked() {}
    void onHalvornInterstitialAdsFailedToLoad() {}
    void showRatingTaskAlertView() {}
    void showRatingForFreeCoinsAlertView() {}
    void initializeMobVistaAppWall() {}
    void showMobVistaAppWall() {}
    void tryToPlayAdsVideo() {}

    bool isBannerWaterfallMode() const { return false; }
    bool showInterstitialAdsIfReady() { return false; }
    bool isNewVersionAvailable() const { return false; }
    bool hasUserRatedCurrentVersion() const { return false; }
    bool shouldShowAppRatingButton() const { return false; }
    static bool shouldShowRateForFreeCoinsButtonOnStore() { return false; }
    bool hasShownUsageTip() const { return false; }
    bool isAllAdsDisabled() const { return false; }
    static bool isRecoveryAllowedWhenLevelFailed() { return false; }
    bool isMobVistaSDKInitialized() const { return false; }
    bool isMobVistaAppWallEnabled() const { return false; }
    bool isAdsVideoReadyToPlay() const { return false; }
    bool hasShownMiniGameTip() const { return true; }
    static bool hasShownLevelSelectionUsageTip() { return true; }
    int getUserTotalPlayedMinutes() const { return 0; }
    static int getNeedCoinsCountWhenRecovery() { return 0; }
    int getLoadingTipIndex() const { return -1; }
    static int getFreeCoinsCountWhenUserRated() { return 100; }
    static int getFreeCoinsCountWhenUserWatchedAdsVideo() { return 200; }
    std::string encryptString(const std::string&) const { return std::string(); }
    std::string decryptString(const std::string&) const { return std::string(); }

    // Registers the game's scenes and managers with the router, and the router's endless-mode
    // rule with the league client; the application's creation does it, before anything asks for
    // the router.
    static void registerGameServices();

    // The one application, null before the renderer's first init callback made it.
    static GameApplication* sharedApplication();

private:
    void* viewController_ = nullptr;
    float bannerAdsInfo_[3] = {-1.0f, -1.0f, -1.0f};
};
