/*
 * Implements the router's service interface over the game's managers and the application object,
 * whose headers are needed only in the source file. It adds no fields, so an instance carries
 * nothing from one call to the next. The one order to keep is that an endless mode manager made
 * here is also destroyed here.
 */
#pragma once

#include "src/router/GameServices.h"

// The game's managers as the router asks them; registered by the application at start-up.
class GameShellServices : public GameServices {
public:
    void initializeAds() override;
    void createDailyFreeGift() override;
    void requestToSendNotification() override;
    // The league tells this manager of a new league.
    EndlessModeManager* createEndlessModeManager() override;
    // Takes back what createEndlessModeManager returned, detaches it from the league and deletes
    // it; the pointer is dead afterwards.
    void destroyEndlessModeManager(EndlessModeManager* endless) override;

    // The manager comes in by reference, so the caller must hold a live one.
    void startEndlessModeFromBegin(EndlessModeManager& endless) override;
    void playEndlessModeNextRound(EndlessModeManager& endless) override;
    void logFacebookEvent(const std::string& name, const StatisticsManager::Parameters& params) override;

    bool isRewardVideoAdsReadyToPlay() override;
    bool tryToShowInterstitialAdsIfReady() override;
    void hideBannerIfShown() override;
    int getRemainedDailyGiftCount() override;
    bool shouldShowPromotionPackageBeforeEnterLevel() override;
    bool isOSSupportInAppRating() override;
    void showInAppRequestRatingDialog() override;

    void stopBannerAdsForMiniGame() override;
    // From here to hasShownLevelSelectionUsageTip the answers do not depend on a running
    // application object.
    int getFreeCoinsCountWhenUserWatchedAdsVideo() override;
    int getFreeCoinsCountWhenUserRated() override;
    int getNeedCoinsCountWhenRecovery() override;
    bool isRecoveryAllowedWhenLevelFailed() override;
    bool shouldShowRateForFreeCoinsButtonOnStore() override;
    bool hasShownLevelSelectionUsageTip() override;

    // From here on the application object does the work. Without one, the actions do nothing and
    // isAdsVideoReadyToPlay is false.
    void getCurrentBannerAdsInfo(float& first, float& second, float& third) override;
    void showRatingTaskAlertView() override;
    int getLoadingTipIndex() override;
    void showRatingForFreeCoinsAlertView() override;
    void onHalvornInterstitialAdsClosed() override;
    void onHalvornInterstitialAdsPresented() override;
    void onHalvornInterstitialAdsClicked() override;
    void tryToPlayAdsVideo() override;
    bool isAdsVideoReadyToPlay() override;
    void switchToNextBannerAdsProvider() override;
    void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters, bool timed) override;
    void logEndTimedEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
};
