#pragma once

#include "src/foundation/StatisticsManager.h"

#include <map>
#include <string>

class EndlessModeManager;

// The managers of the subsystems above the router that its rules and scene operations ask.
// The shell registers the game's at start-up; with none registered every answer is that of a
// game without those subsystems (no ad ready, no gift, nothing due), as in tests of the layers
// below the shell.
class GameServices {
public:
    virtual ~GameServices() = default;

    // Made when the game's manager is created, in the order the router calls them.
    virtual void initializeAds() {}
    virtual void createDailyFreeGift() {}
    virtual void requestToSendNotification() {}
    // Kept for the life of the process, like the manager that holds it; destroyed with it
    // between test cases.
    virtual EndlessModeManager* createEndlessModeManager() { return nullptr; }
    virtual void destroyEndlessModeManager(EndlessModeManager*) {}

    virtual void startEndlessModeFromBegin(EndlessModeManager&) {}
    virtual void playEndlessModeNextRound(EndlessModeManager&) {}
    virtual void logFacebookEvent(const std::string&, const StatisticsManager::Parameters&) {}

    virtual bool isRewardVideoAdsReadyToPlay() { return false; }
    virtual bool tryToShowInterstitialAdsIfReady() { return false; }
    virtual void hideBannerIfShown() {}
    virtual int getRemainedDailyGiftCount() { return 0; }
    virtual bool shouldShowPromotionPackageBeforeEnterLevel() { return false; }
    virtual bool isOSSupportInAppRating() { return false; }
    virtual void showInAppRequestRatingDialog() {}

    // The platform hooks the older store's operations ask of the application.
    virtual void stopBannerAdsForMiniGame() {}
    virtual int getFreeCoinsCountWhenUserWatchedAdsVideo() { return 0; }
    virtual int getFreeCoinsCountWhenUserRated() { return 0; }
    virtual int getNeedCoinsCountWhenRecovery() { return 0; }
    virtual bool isRecoveryAllowedWhenLevelFailed() { return false; }
    virtual bool shouldShowRateForFreeCoinsButtonOnStore() { return false; }
    virtual bool hasShownLevelSelectionUsageTip() { return true; }

    // The application's hooks that the older screens call.
    virtual void getCurrentBannerAdsInfo(float& first, float& second, float& third) { first = second = third = -1; }
    virtual void showRatingTaskAlertView() {}
    virtual int getLoadingTipIndex() { return -1; }
    virtual void showRatingForFreeCoinsAlertView() {}
    virtual void onHalvornInterstitialAdsClosed() {}
    virtual void onHalvornInterstitialAdsPresented() {}
    virtual void onHalvornInterstitialAdsClicked() {}
    virtual void tryToPlayAdsVideo() {}
    virtual bool isAdsVideoReadyToPlay() { return false; }
    // Hides and drops the banner, and turns to the next banner provider.
    virtual void switchToNextBannerAdsProvider() {}
    virtual void logEvent(const std::string&, const std::map<std::string, std::string>&, bool) {}
    virtual void logEndTimedEvent(const std::string&, const std::map<std::string, std::string>&) {}
};
