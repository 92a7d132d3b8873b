#pragma once

#include "src/foundation/PowerUpType.h"
#include "src/foundation/SettingsStore.h"
#include "src/foundation/StoreItemType.h"
#include "src/foundation/UserBehaviorStatistics.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>

// The one owner of the settings file: a typed operation per setting, stored times counted
// from 1 January 2017 local time, and the day texts of the once-a-day rules. Every operation
// holds one mutex for its whole duration (the league's network thread calls in too) and
// writes the file after every change.
class UserDataManager {
public:
    static UserDataManager* sharedInstance();

    // Reads "user_data.json" of the current document directory and sets up the cipher key.
    // The game uses sharedInstance(); tests make their own over a temporary directory.
    UserDataManager();
    UserDataManager(const UserDataManager&) = delete;
    UserDataManager& operator=(const UserDataManager&) = delete;

    // Stands in for the sound manager until it registers: called with true after the sound
    // is switched on, false after it is switched off, while the store's mutex is held.
    void setSoundSwitchHandler(std::function<void(bool soundOn)> handler);

    // Runs `changes` (calls of this manager's operations, on this thread) with the file written
    // once at the end, so that what one event changes survives a kill whole or not at all.
    // False when that write failed; the changes are then still held in memory.
    bool saveChangesTogether(const std::function<void()>& changes);

    void recordRelativeSecondsIfFirstTimeStartUp();
    int getDaysSinceFirstStartUp() const;

    void saveFirstTimePlayedTenSecondsEvent();
    bool hasRecordFistTimePlayTenSecondsEvent() const;
    void saveHasRecordFirstLevelCompleteEvent();
    bool hasRecordFirstLevelCompleteEvent() const;
    void saveHasRecordFifthLevelCompleteEvent();
    bool hasRecordFifthLevelCompleteEvent() const;
    void saveHasRecordClassicLevelFirstWinEvent(int level);
    bool hasRecordClassicLevelFirstWinEvent(int level) const;
    void getHasRecordedClassicFirstTimeWinEventsLevelSet(std::set<int>& levels) const;

    void saveLastPlayedLevelIndex(int index);
    int getLastPlayedLevelIndex() const;
    void saveLastUnlockedLevelIndex(int index);
    int getLastUnlockedLevelIndex() const;
    void saveLastUnlockedWorldIndex(int index);
    int getLastUnlockedWorldIndex() const;

    void addNewStars(int n);
    int getStarsCount() const;
    bool isVortelWindUnlocked() const;
    bool isLaserAimUnlocked() const;
    int getUnlockVortelWindNeedStarsCount() const { return 50; }
    int getUnlockLaserAimNeedStarsCount() const { return 23; }

    void addNewVortelWind(int n);
    void consumeOneVortelWind();
    int getVortelWindCount() const;
    void addNewLaserAim(int n);
    void consumeOneLaserAim();
    int getLaserAimCount() const;
    void setVortelWindUnlocked();
    void setLaserAimUnlocked();
    void setFreeVortelWindUsed();
    bool isFreeVortelWindUsed() const;

    void saveRemainedDailyGiftCount(int count);
    int getRemainedDailyGiftCount() const;
    void saveLastDailyFreeGiftRelativeSeconds(double seconds);
    bool getLastDailyFreeGiftRelativeSeconds(double& seconds) const;
    void saveShowFortuneWheelBeforeEnterLevelMapSceneDate();
    bool hasShowFortuneWheelBeforeEnterLevelMapSceneToday() const;

    void setAdsRemoved();
    bool isAdsRemoved() const;
    void saveAdsPresentData();
    bool shouldResetAdsPresentCount();
    void saveInterstitialAdsPresentCountToday(int count);
    int getInterstitialAdsPresentCountToday() const;
    void saveRewardAdsPresentCountToday(int count);
    int getRewardAdsPresentCountToday() const;
    void saveShowVideoAdsDialogAtLevelStartDate();
    bool hasShowVideoAdsDialogAtLevelStartTwiceToday() const;
    void saveShowVideoAdsDialogAtLevelStartDates(const std::string& first, const std::string& second);
    void loadShowVideoAdsDialogAtLevelStartDates(std::string& first, std::string& second) const;
    void saveUserUseTargetPowerUpDate();
    bool hasUserUsedTargetPowerUpToday() const;
    void loadPlayerLastUseTargetDate(std::string& date) const;

    void setSoundOn();
    void setSoundOff();
    bool isSoundOff() const;

    void saveUserTotalPlayedMinutes(int minutes);
    int getUserTotalPlayedMinutes() const;
    void setHasShownMatch3ToPopRuleGuide();
    bool hasShownMatch3ToPopRuleGuide() const;
    void setHasShownLaserAimGuide();
    bool hasShownLaserAimGuide() const;

    void saveLastRequestRatingRelativeSeconds(double seconds);
    void saveRequestUserRatingTime();
    bool getLastRequestRatingRelativeSeconds(double& seconds) const;
    bool hasLongEnoughSinceLastRequestRating() const;
    int calculateNextRequestRatingRemainedSeconds() const;
    void saveUserRatedVersionString();
    bool hasUserRatedCurrentVersion() const;
    void saveUserRatedWithOSAPIVersionString();
    bool hasUserRatedCurrentVersionWithOSAPI() const;
    void increaseAndRecordUserRateCountWithOSAPI();
    bool hasReachedOSLimitedInAPPRateCount() const;
    void increaseAndRecordRateForCurrVersionPromptCount();
    void resetRateForCurrVersionPromptCount();

    void saveInterstitialAdsShowTime();
    bool hasLongEnoughSinceLastShowInterstitialAds() const;
    int calculateNextInterstitialAdsRemainedSeconds() const;

    void recordStarterPackActivateRelativeSeconds();
    int getStarterPackActivateRelativeSeconds() const;

    void saveEndlessModeBestScore(int score);
    int getEndlessModeBestScore() const;
    void saveEndlessModeUnsubmitScore(int score);
    int getEndlessModeUnsubmitScore() const;
    void saveEndlessModeRoundsWinRewardTime();
    bool isEndlessModeRoundsWinRewardActive(int period) const;
    void saveEndlessModeNewRecordRewardTime();
    bool isEndlessModeNewRecordRewardActive(int period) const;
    void setHasGetEndlessModeRoundsWinReward();
    void clearHasGetEndlessModeRoundsWinReward();
    bool hasGetEndlessModeRoundsWinReward() const;
    void setHasShownEndlessModeUnlockMessage();
    bool hasShownEndlessModeUnlockMessage() const;
    void setHasCollectConnectFacebookBonus();
    bool hasCollectConnectFacebookBonus() const;

    // The token is kept enciphered; empty when there is none.
    void saveEndlessModeServerToken(const char* token);
    std::string getEndlessModeServerToken() const;
    void saveEndlessModePlayerID(int id);
    int getEndlessModePlayerID() const;
    void saveEndlessModePlayerAvatarID(int id);
    int getEndlessModePlayerAvatarID() const;
    void saveEndlessModeAttendedLeaguesString(const std::string& leagues);
    std::string getEndlessModeAttendedLeaguesString() const;
    void saveEndlessModeUncollectedReward(const std::string& reward);
    std::string getEndlessModeUncollectedRewardString() const;

    void saveUserHasConnectedWithFacebook();
    void saveUserHasDisconnectedWithFacebook();
    bool hasUserConnectedWithFacebook() const;
    void saveUserFacebookName(const std::string& name);
    std::string getUserFacebookName() const;
    void saveUserFacebookID(const std::string& id);
    std::string getUserFacebookID() const;

    void saveNextShowSalesPromotionLevelIndex(int index);
    int getNextShowSalesPromotionLevelIndex() const;
    void setSalesPromotionEnabled();
    void setSalesPromotionDisabled();
    bool isSalesPromotionEnabled() const;
    void renewPromotionCoolDownPeriodStartTime();
    void removePromotionCoolDownPeriodStartTime();
    int getPromotionCoolDownStartRelativeSeconds() const;
    int getDaysSincePromotionCoolDownStartTime() const;
    void setHasPurchasedIceBreakPackage();
    bool hasPurchasedIceBreakPackage() const;
    void setHasPurchasedStarterPackage();
    bool hasPurchasedStarterPackage() const;
    void increaseCloseStoreWithoutPurchaseCount();
    void increaseCloseStoreWithoutPurchaseCountWhenLaunchUpPromotionDialogClosed();
    int getCloseStoreWithoutPurchaseCount() const;
    void increaseSalesPromotionPackage4ShowUpCount();
    int getSalesPromotionPackage4ShowUpCount() const;
    void recordMainStorePurchaseSuccessEvent(PowerUpType type, StoreItemType item);
    PowerUpType getLastPurchasedPowerUpType() const;
    StoreItemType getLastPurchasedIAPType() const;

    // The general forms of the enciphered counters: a null key reads 0 and writes nothing.
    void addNewEncryptedAssets(int n, const char* key);
    void consumeEncryptedAssets(int n, const char* key);
    int getEncryptedIntValue(const char* key, int defaultValue) const;
    void saveEncryptedIntValue(int value, const char* key);

    int getCurrentSecondsSinceReferenceTime() const;
    std::string getLocalDateString() const;

    // Made on first use, never destroyed.
    static UserBehaviorStatistics* sharedUserBehaviorStatistics()
    {
        static UserBehaviorStatistics* statistics = new UserBehaviorStatistics();
        return statistics;
    }

private:
    using Lock = std::lock_guard<std::recursive_mutex>;

    int ratingIntervalDays() const;
    bool isRewardPeriodOver(const char* key, int period) const;
    bool isCurrentVersionStored(const char* key) const;
    bool holdsEncipheredValues() const;

    // Holds the one mutex; the members below are guarded by it too.
    SettingsStore store_;
    double lastRequestRatingRelativeSeconds_ = 0;
    double lastInterstitialShowRelativeSeconds_ = 0;
    std::function<void(bool)> soundSwitchHandler_;
};
