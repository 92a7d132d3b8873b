#pragma once

#include "src/foundation/PowerUpAcquireSource.h"
#include "src/foundation/PowerUpType.h"
#include "src/foundation/StoreDialogSource.h"
#include "src/foundation/VideoAdsDialogNotShowReason.h"
#include "src/foundation/VideoAdsDialogSource.h"

#include <ctime>
#include <functional>
#include <map>
#include <string>

class UserDataManager;

// The one facade for analytics: each operation sends one named event with string parameters
// to the analytics bridge. Also counts the player's played minutes.
class StatisticsManager {
public:
    using Parameters = std::map<std::string, std::string>;
    // Receives every event; params is null for an event without parameters.
    using EventSink = std::function<void(const std::string& name, const Parameters* params)>;
    using FacebookEventSink = std::function<void(const std::string& name, const Parameters& params)>;

    struct ClassicLevelEndEventInfo {
        int levelIndex = 0;
        int stars = 0;
        int saveMeCount = 0;
        int vortelWindUses = 0;
        int laserAimUsed = 0;
    };

    // Created under a lock on first use: loads the played minutes and sends the launch event.
    static StatisticsManager* sharedInstance();

    // Tests make their own over their own settings and record the events; an empty sink
    // sends to the analytics bridge.
    StatisticsManager(UserDataManager& userData, EventSink sink);
    StatisticsManager(const StatisticsManager&) = delete;
    StatisticsManager& operator=(const StatisticsManager&) = delete;

    // Tests of flows that reach the shared instance record its events; empty restores the bridge.
    void setEventSink(EventSink sink) { sink_ = std::move(sink); }

    // The scene router tells which mode is playing ("StoreDialogShowUp" is for classic mode, 1).
    void setGameModeSource(std::function<int()> source) { gameModeSource_ = std::move(source); }
    // The app layer connects the social login's event log; until then its events go nowhere.
    void setFacebookEventSink(FacebookEventSink sink) { facebookSink_ = std::move(sink); }

    void updateUserStartPlayTime();
    // Adds the whole minutes since the start of the period, rounded; the rest carries over.
    void recordUserPlayedTime();

    void onRequestRatingFinished(int result);
    void onClassicLevelStart(int levelIndex);
    void onClassicLevelWin(const ClassicLevelEndEventInfo& info);
    void onClassicLevelFail(const ClassicLevelEndEventInfo& info);
    void onGetNewStars(int levelIndex, int stars);
    void onSaveMeSuccess(int levelIndex);
    void onGetDailyFreeBonus(bool both, int a, int count);
    void onUseLolliopPowerUp(int levelIndex);
    void onUseLaserAimPowerUp(int levelIndex);
    void onUsePowerUp(PowerUpType type, int levelIndex);
    void onStoreDialogShowUp(StoreDialogSource source);
    void onGetPowerUp(PowerUpType type, PowerUpAcquireSource source, int n);
    void onClickMainMenuClassicModeButton();
    void onClickMainMenuEndlessModeButton();
    void onClickEndlessModeLeaderboardPlayButton();
    void onEndlessModeGameEnd(const Parameters& params);
    void onClickEndlessModeGameEndLeaderboardButton();
    void onGetEndlessModeRoundsGift();
    void onGetEndlessModeNewRecordGift();
    void onFacebookLoginSuccess();
    void onFacebookSentInvitationSuccess(int count);
    void logSalesPromotionDialogEvent(const char* name, const char* key, const char* value);
    void logSalesPromotionDialogEvent(const char* name, const char* key1, const char* value1, const char* key2,
                                      const char* value2);
    void onInterstitialAdsIsRequested();
    void onInterstitialAdsIsReceived(const std::string& network);
    void onInterstitialAdsIsDisplayed(const std::string& network);
    void onInterstitialAdsClicked(const std::string& network, int count);
    void onBannerAdsStartInitialize();
    void onBannerAdsIsLoaded();
    void onPowerUpWithVideoAdsDialogShowUp(VideoAdsDialogSource source);
    void onPowerUpWithVideoAdsDialogNotShowUpWhenLevelStart(VideoAdsDialogNotShowReason reason);
    void onPowerUpWithVideoAdsDialogNotShowUpWhenLevelFailed(VideoAdsDialogNotShowReason reason);
    void onPowerUpWithVideoAdsDialogButtonClicked(VideoAdsDialogSource source);
    void onPowerUpWithVideoAdsDialogVideoPlayed(VideoAdsDialogSource source);
    void onRewardAdsIsRequested();
    void onRewardAdsIsReceived(const std::string& network);
    void onRewardAdsFailedToLoad(const std::string& network);
    void onRewardAdsIsDisplayed(const std::string& network);
    void onRewardAdsIsClicked(const std::string& network, int count);
    void logPurchaseItemShowUpEvent() {}
    void logPurchaseItemClickedEvent() {}
    void logDebugEvent(const std::string& name, const Parameters& params);
    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const Parameters& params);
    void logEventWithFacebook(const std::string& name, const Parameters& params);
    bool shouldRecordStatisticsInfo() const { return false; }

    static std::string getPowerUpAcquireSourceString(int source);
    static std::string getStoreDialogSourceString(int source);
    static std::string getVideoAdsDialogSourceString(int source);
    static std::string getVideoAdsNotShowUpReasonString(int reason);
    static void setClassicLevelEndParameters(const ClassicLevelEndEventInfo& info, Parameters& params);

    // The in-memory total the rating rules read; saved to the settings with every update.
    int getTotalPlayedMinutes() const { return totalPlayedMinutes_; }
    // For tests that step through totals in any order; play only ever adds to it.
    void setTotalPlayedMinutesForTesting(int minutes) { totalPlayedMinutes_ = minutes; }

private:
    int totalPlayedMinutes_ = 0;
    double secondsSinceReference() const;
    void send(const std::string& name, const Parameters* params);
    void sendWithOne(const char* name, const char* key, const std::string& value);

    UserDataManager* userData_;
    EventSink sink_;
    std::function<int()> gameModeSource_;
    FacebookEventSink facebookSink_;
    std::time_t referenceTime_;
    double startPlayTime_ = 0;
};
