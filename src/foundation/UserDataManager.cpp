/*
 * Turns the game's questions about progress, purchases, ads, rating prompts and endless mode into
 * reads and writes of named values in store_. Star and power-up counts, endless scores and the
 * server token pass through the store's cipher, which the constructor sets up; flags, dates and
 * times are kept plain. Times are seconds relative to the store's origin, and the last rating
 * request is also held in memory, the last interstitial only there. Methods that combine several
 * steps take the store's mutex and call one another while holding it, so that mutex must let the
 * same thread lock again.
 */
#include "src/foundation/UserDataManager.h"

#include "engine/base/Log.h"
#include "engine/base/SingletonSlot.h"

#include "src/foundation/AppInformationManager.h"
#include "src/foundation/StringCipher.h"

namespace {

// These strings are the names the values are saved under. Changing one makes whatever was saved
// earlier read as absent.
const char kFirstStartUpRelativeTime[] = "CFGFirstStartUpRelativeTime";
const char kFirstTimePlayedTenSeconds[] = "CFGFirstTimePlayedTenSeconds";
const char kHasRecordFirstLevelComplete[] = "CFGHasRecordFirstLevelComplete";
const char kHasRecordFifthLevelComplete[] = "CFGHasRecordFifthLevelComplete";
const char kRecordClassicFirstWinEventLevels[] = "CFGRecordClassicFirstWinEventLevels";
const char kLastPlayed[] = "CFGLastPlayed";
const char kLastUnlockedLevel[] = "CFGLastUnlockedLevel";
const char kLastUnlockedWorld[] = "CFGLastUnlockedWorld";
const char kStarCount[] = "CFGStarCount";
const char kVortelWindCount[] = "CFGVortelWindCount";
const char kLaserAimCount[] = "CFGLaserAimCount";
const char kVortelWindUnlocked[] = "CFGVortelWindUnlocked";
const char kLaserAimUnlocked[] = "CFGLaserAimUnlocked";
const char kFreeVortelWindUsed[] = "CFGFreeVortelWindUsed";
const char kRemainedDailyGift[] = "CFGRemainedDailyGift";
const char kLastFreeGift[] = "CFGLastFreeGift";
const char kAutoEnterFortuneWheelDate[] = "CFGAutoEnterFortuneWheelDate";
const char kAdsRemoved[] = "CFGAdsRemoved";
const char kAdsPresentDate[] = "CFGAdsPresentDate";
const char kInterstitialPresentCount[] = "CFGInterstitialPresentCount";
const char kRewardAdsPresentCount[] = "CFGRewardAdsPresentCount";
const char kLevelStartVideoAdsShowUpDate1[] = "CFGLevelStartVideoAdsShowUpDate1";
const char kLevelStartVideoAdsShowUpDate2[] = "CFGLevelStartVideoAdsShowUpDate2";
const char kUseTargetDate[] = "CFGUseTargetDate";
const char kSoundoff[] = "CFGSoundoff";
const char kTotalPlayedMinutes[] = "CFGTotalPlayedMinutes";
const char kHasShownMatch3Guide[] = "CFGHasShownMatch3Guide";
const char kHasShownTargetGuide[] = "CFGHasShownTargetGuide";
const char kLastRequestRating[] = "CFGLastRequestRating";
const char kUserRatedVersion[] = "CFGUserRatedVersion";
const char kUserRatedVersionWithOSAPI[] = "CFGUserRatedVersionWithOSAPI";
const char kUserRateWithOSAPICount[] = "CFGUserRateWithOSAPICount";
const char kRateForCurVersionPromptCount[] = "CFGRateForCurVersionPromptCount";
const char kStarterPackActivateRelativeTime[] = "CFGStarterPackActivateRelativeTime";
const char kEndlessModeBestScore[] = "CFGEndlessModeBestScore";
const char kEndlessUnsubmitScore[] = "CFGEndlessUnsubmitScore";
const char kRoundsWinRewardRelativeTime[] = "CFGRoundsWinRewardRelativeTime";
const char kNewRecordRewardRelativeTime[] = "CFGNewRecordRewardRelativeTime";
const char kHasGetEndlessRoundsWinReward[] = "CFGHasGetEndlessRoundsWinReward";
const char kHasShowEndlessUnlockMessage[] = "CFGHasShowEndlessUnlockMessage";
const char kHasCollectFBBonus[] = "CFGHasCollectFBBonus";
const char kServerToken[] = "CFGServerToken";
const char kEndlessPlayerID[] = "CFGEndlessPlayerID";
const char kEndlessPlayerAvatar[] = "CFGEndlessPlayerAvatar";
const char kAttendedLeagues[] = "CFGAttendedLeagues";
const char kEndlessUncollectedAward[] = "CFGEndlessUncollectedAward";
const char kConnectedWithFB[] = "CFGConnectedWithFB";
const char kFacebookName[] = "CFGFacebookName";
const char kFacebookID[] = "CFGFacebookID";
const char kNextShowPromotionLevel[] = "CFGNextShowPromotionLevel";
const char kPromotionEnabled[] = "CFGPromotionEnabled";
const char kPromotionCDRelativeTime[] = "CFGPromotionCDRelativeTime";
const char kHasPurchasedIceBreakPackage[] = "CFGHasPurchasedIceBreakPackage";
const char kHasPurchasedStarterPackage[] = "CFGHasPurchasedStarterPackage";
const char kCloseStoreNoPurchaseCount[] = "CFGCloseStoreNoPurchaseCount";
const char kPromotionPackage4ShowsUpCount[] = "CFGPromotionPackage4ShowsUpCount";
const char kLastPurchasedPowerUp[] = "CFGLastPurchasedPowerUp";
const char kLastPurchasedIAPType[] = "CFGLastPurchasedIAPType";

constexpr int kSecondsPerDay = 86400;
constexpr int kInterstitialIntervalSeconds = 60;

// Empty text passes, since no character fails the test. parseLevelSet therefore takes an empty
// piece as a number instead of stopping at it.
bool isAllDigits(const std::string& text)
{
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Pieces between commas; the first piece with a non-digit ends the reading; "" counts as 0.
void parseLevelSet(const std::string& text, std::set<int>& levels)
{
    size_t start = 0;
    // "3,7," yields 3 and 7; start then equals the size, 4, and the loop ends, so the trailing
    // comma that the save writes adds no 0. "4,,x,5" yields 4 and 0 and stops at x, leaving out
    // the 5.
    while (start < text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        const std::string piece = text.substr(start, end - start);
        if (!isAllDigits(piece)) {
            return;
        }
        levels.insert(SettingsStore::leadingInt(piece.c_str()));
        if (comma == std::string::npos) {
            return;
        }
        start = comma + 1;
    }
}

// Has to list each key written through the cipher. holdsEncipheredValues goes by this table, so a
// key left out could hide from the constructor that old values exist.
const char* const kEncipheredKeys[] = {kLastUnlockedLevel, kStarCount,  kVortelWindCount,      kLaserAimCount,
                                       kRemainedDailyGift, kAdsRemoved, kEndlessModeBestScore, kEndlessUnsubmitScore,
                                       kServerToken};
} // namespace

UserDataManager* UserDataManager::sharedInstance()
{
    static engine::SingletonSlot<UserDataManager> instance;
    return instance.get([] { return new UserDataManager(); });
}

UserDataManager::UserDataManager()
{
    Lock lock(store_.mutex());
    // When no request time can be read, the present moment is stored as one. The first rating
    // interval then runs from this start, not from the time origin.
    if (!store_.readSecondsText(kLastRequestRating, lastRequestRatingRelativeSeconds_)) {
        lastRequestRatingRelativeSeconds_ = store_.relativeSecondsNow();
        saveLastRequestRatingRelativeSeconds(lastRequestRatingRelativeSeconds_);
    }
    // The last show time is not saved between runs, so the wait before an interstitial starts anew
    // with each launch.
    lastInterstitialShowRelativeSeconds_ = store_.relativeSecondsNow();
    recordRelativeSecondsIfFirstTimeStartUp();
    // A failed key set-up counts as a loss only if some enciphered key holds text; on a fresh
    // install there is nothing to lose and no message. The scan runs only after set-up has failed.
    if (store_.setUpCipherKey() || !holdsEncipheredValues()) {
        // Comes after the key set-up, which enciphering depends on. It is skipped when the key is
        // lost, so the stored token stays as it was.
        store_.encipherPlainText(kServerToken);
        return;
    }
    // Nothing rewrites the old values: the key may yet come back, and only a new value replaces one.
    engine::log("[settings] the settings cipher key is lost: stars, unlocked levels, power-ups and the league "
                "identity read as none until they change");
}

// Looks at the raw text without deciphering it, so it can answer even when there is no usable key.
// One key with stored text is enough.
bool UserDataManager::holdsEncipheredValues() const
{
    std::string text;
    for (const char* key : kEncipheredKeys) {
        if (store_.readText(key, text)) {
            return true;
        }
    }
    return false;
}

// Takes the same lock under which setSoundOn and setSoundOff call the handler. Registering does
// not call it, so the new owner must ask isSoundOff for the present state; an empty function ends
// the notifications.
void UserDataManager::setSoundSwitchHandler(std::function<void(bool soundOn)> handler)
{
    Lock lock(store_.mutex());
    soundSwitchHandler_ = std::move(handler);
}

// --- rules shared by operations

int UserDataManager::ratingIntervalDays() const
{
    // The wait grows with the number of prompts for this version: counts 0 and 1 give 1 day, 5
    // gives 5, and 9 is capped at 7.
    const int count = store_.readInt(kRateForCurVersionPromptCount, 0);
    const int days = count < 2 ? 1 : count;
    return days > 7 ? 7 : days;
}

// A stored value below 1 means no reward time is recorded and counts as over. With 1000 stored and
// a period of 3600, the answer is false at 4599 and true at 4600. The subtraction is done in long
// long so that distant times cannot overflow an int.
bool UserDataManager::isRewardPeriodOver(const char* key, int period) const
{
    Lock lock(store_.mutex());
    const int stored = store_.readInt(key, 0);
    return stored < 1 || static_cast<long long>(store_.relativeSecondsNow()) - stored >= period;
}

// False when no version is stored. An app update also turns the answer false without any key being
// cleared, because the stored text no longer matches.
bool UserDataManager::isCurrentVersionStored(const char* key) const
{
    std::string stored;
    return store_.readText(key, stored) && AppInformationManager::sharedInstance()->getCurrentVersionString() == stored;
}

// --- operations

bool UserDataManager::saveChangesTogether(const std::function<void()>& changes)
{
    // Held for the whole batch, so other threads that take this lock cannot write between the hold
    // and the release. The changes may call this object's own locking methods, since they run on
    // the same thread.
    Lock lock(store_.mutex());
    store_.holdFileWrites();
    changes();
    // The caller gets the outcome of the release, as the changes themselves report nothing.
    return store_.releaseFileWrites();
}

void UserDataManager::recordRelativeSecondsIfFirstTimeStartUp()
{
    Lock lock(store_.mutex());
    // 0 stands for not recorded, so later starts find a value and leave the first one in place.
    if (store_.readInt(kFirstStartUpRelativeTime, 0) == 0) {
        store_.writeInt(kFirstStartUpRelativeTime, store_.relativeSecondsNow());
    }
}

int UserDataManager::getDaysSinceFirstStartUp() const
{
    Lock lock(store_.mutex());
    const int first = store_.readInt(kFirstStartUpRelativeTime, 0);
    if (first == 0) {
        return 0;
    }
    // The first 24 hours are day 1, not day 0: 86399 elapsed seconds give 1 and 86400 give 2. The
    // 0 returned above is thus free to mean that no start is recorded.
    return SettingsStore::clampToInt((static_cast<long long>(store_.relativeSecondsNow()) - first) / kSecondsPerDay +
                                     1);
}

// Written as 1 and not set back by the methods here, like the first-level and fifth-level flags
// that follow.
void UserDataManager::saveFirstTimePlayedTenSecondsEvent()
{
    store_.writeInt(kFirstTimePlayedTenSeconds, 1);
}

bool UserDataManager::hasRecordFistTimePlayTenSecondsEvent() const
{
    return store_.readFlag(kFirstTimePlayedTenSeconds);
}

void UserDataManager::saveHasRecordFirstLevelCompleteEvent()
{
    store_.writeInt(kHasRecordFirstLevelComplete, 1);
}

bool UserDataManager::hasRecordFirstLevelCompleteEvent() const
{
    return store_.readFlag(kHasRecordFirstLevelComplete);
}

void UserDataManager::saveHasRecordFifthLevelCompleteEvent()
{
    store_.writeInt(kHasRecordFifthLevelComplete, 1);
}

bool UserDataManager::hasRecordFifthLevelCompleteEvent() const
{
    return store_.readFlag(kHasRecordFifthLevelComplete);
}

// Rewrites the whole list from a set, which keeps it sorted and without duplicates: adding 3 to
// "1,7," stores "1,3,7,". The lock covers both the read and the write, so a level added by another
// thread in between is not lost.
void UserDataManager::saveHasRecordClassicLevelFirstWinEvent(int level)
{
    Lock lock(store_.mutex());
    std::set<int> levels;
    getHasRecordedClassicFirstTimeWinEventsLevelSet(levels);
    // insert reports false for a level already in the set, and the unchanged list is then not
    // written again.
    if (!levels.insert(level).second) {
        return;
    }
    std::string text;
    for (int each : levels) {
        text += std::to_string(each) + ",";
    }
    store_.writeText(kRecordClassicFirstWinEventLevels, text);
}

bool UserDataManager::hasRecordClassicLevelFirstWinEvent(int level) const
{
    Lock lock(store_.mutex());
    std::set<int> levels;
    getHasRecordedClassicFirstTimeWinEventsLevelSet(levels);
    return levels.count(level) != 0;
}

void UserDataManager::getHasRecordedClassicFirstTimeWinEventsLevelSet(std::set<int>& levels) const
{
    Lock lock(store_.mutex());
    // The caller's earlier contents are dropped, so the set holds just what the stored text lists.
    levels.clear();
    parseLevelSet(store_.readText(kRecordClassicFirstWinEventLevels), levels);
}

void UserDataManager::saveLastPlayedLevelIndex(int index)
{
    store_.writeInt(kLastPlayed, index);
}

int UserDataManager::getLastPlayedLevelIndex() const
{
    return store_.readInt(kLastPlayed, 0);
}

void UserDataManager::saveLastUnlockedLevelIndex(int index)
{
    saveEncryptedIntValue(index, kLastUnlockedLevel);
}

int UserDataManager::getLastUnlockedLevelIndex() const
{
    return getEncryptedIntValue(kLastUnlockedLevel, 0);
}

// Kept as a plain integer, unlike the unlocked level above, so a lost cipher key does not affect
// it.
void UserDataManager::saveLastUnlockedWorldIndex(int index)
{
    store_.writeInt(kLastUnlockedWorld, index);
}

int UserDataManager::getLastUnlockedWorldIndex() const
{
    return store_.readInt(kLastUnlockedWorld, 0);
}

// A zero or negative n is ignored by addNewEncryptedAssets, so this cannot lower the count.
void UserDataManager::addNewStars(int n)
{
    addNewEncryptedAssets(n, kStarCount);
}

int UserDataManager::getStarsCount() const
{
    return getEncryptedIntValue(kStarCount, 0);
}

// Decided by the star count, not by the flag that setVortelWindUnlocked writes: 49 stars are too
// few, 50 are enough.
bool UserDataManager::isVortelWindUnlocked() const
{
    return getStarsCount() >= 50;
}

// Also goes by stars and not by the flag of setLaserAimUnlocked. The comparison is strict, so 23
// is the first count that unlocks.
bool UserDataManager::isLaserAimUnlocked() const
{
    return getStarsCount() > 22;
}

void UserDataManager::addNewVortelWind(int n)
{
    addNewEncryptedAssets(n, kVortelWindCount);
}

// Does nothing at a count of 0 and gives the caller no sign of it, so a caller that must know
// whether one was available has to ask getVortelWindCount first.
void UserDataManager::consumeOneVortelWind()
{
    consumeEncryptedAssets(1, kVortelWindCount);
}

int UserDataManager::getVortelWindCount() const
{
    return getEncryptedIntValue(kVortelWindCount, 0);
}

void UserDataManager::addNewLaserAim(int n)
{
    addNewEncryptedAssets(n, kLaserAimCount);
}

void UserDataManager::consumeOneLaserAim()
{
    consumeEncryptedAssets(1, kLaserAimCount);
}

int UserDataManager::getLaserAimCount() const
{
    return getEncryptedIntValue(kLaserAimCount, 0);
}

void UserDataManager::setVortelWindUnlocked()
{
    store_.writeInt(kVortelWindUnlocked, 1);
}

void UserDataManager::setLaserAimUnlocked()
{
    store_.writeInt(kLaserAimUnlocked, 1);
}

void UserDataManager::setFreeVortelWindUsed()
{
    store_.writeInt(kFreeVortelWindUsed, 1);
}

bool UserDataManager::isFreeVortelWindUsed() const
{
    return store_.readFlag(kFreeVortelWindUsed);
}

void UserDataManager::saveRemainedDailyGiftCount(int count)
{
    saveEncryptedIntValue(count, kRemainedDailyGift);
}

// The default of -1 tells a count that was not saved yet from a saved 0, which means that no gifts
// remain.
int UserDataManager::getRemainedDailyGiftCount() const
{
    return getEncryptedIntValue(kRemainedDailyGift, -1);
}

void UserDataManager::saveLastDailyFreeGiftRelativeSeconds(double seconds)
{
    // The cast cuts off the fraction, so 12.9 is stored as 12.
    store_.writeSecondsText(kLastFreeGift, static_cast<long long>(seconds));
}

// The result tells whether a time was read; no value of seconds is reserved to mean none.
bool UserDataManager::getLastDailyFreeGiftRelativeSeconds(double& seconds) const
{
    return store_.readSecondsText(kLastFreeGift, seconds);
}

void UserDataManager::saveShowFortuneWheelBeforeEnterLevelMapSceneDate()
{
    store_.writeText(kAutoEnterFortuneWheelDate, store_.today());
}

bool UserDataManager::hasShowFortuneWheelBeforeEnterLevelMapSceneToday() const
{
    return store_.isTodayStored(kAutoEnterFortuneWheelDate);
}

void UserDataManager::setAdsRemoved()
{
    saveEncryptedIntValue(1, kAdsRemoved);
}

// Only an exact 1 counts as removed; with 0 as the default, an absent value leaves the ads in
// place.
bool UserDataManager::isAdsRemoved() const
{
    return getEncryptedIntValue(kAdsRemoved, 0) == 1;
}

void UserDataManager::saveAdsPresentData()
{
    store_.writeText(kAdsPresentDate, store_.today());
}

// With no date stored, this records today and answers false, as there is no earlier day to reset.
// On a later day it answers true but leaves the old date, so it stays true until the caller stores
// the new one with saveAdsPresentData. It does not touch the two counts itself.
bool UserDataManager::shouldResetAdsPresentCount()
{
    Lock lock(store_.mutex());
    std::string stored;
    if (!store_.readText(kAdsPresentDate, stored)) {
        store_.writeText(kAdsPresentDate, store_.today());
        return false;
    }
    return stored != store_.today();
}

void UserDataManager::saveInterstitialAdsPresentCountToday(int count)
{
    store_.writeInt(kInterstitialPresentCount, count);
}

int UserDataManager::getInterstitialAdsPresentCountToday() const
{
    return store_.readInt(kInterstitialPresentCount, 0);
}

void UserDataManager::saveRewardAdsPresentCountToday(int count)
{
    store_.writeInt(kRewardAdsPresentCount, count);
}

int UserDataManager::getRewardAdsPresentCountToday() const
{
    return store_.readInt(kRewardAdsPresentCount, 0);
}

void UserDataManager::saveShowVideoAdsDialogAtLevelStartDate()
{
    // The two keys hold the last two show dates: the second moves to the first place and today
    // becomes the second. Starting from none, day D gives (none, D), then (D, D); the first show
    // on day E gives (D, E), which no longer counts as twice.
    saveShowVideoAdsDialogAtLevelStartDates(store_.readText(kLevelStartVideoAdsShowUpDate2), store_.today());
}

bool UserDataManager::hasShowVideoAdsDialogAtLevelStartTwiceToday() const
{
    Lock lock(store_.mutex());
    std::string first;
    std::string second;
    loadShowVideoAdsDialogAtLevelStartDates(first, second);
    // Twice today means that both remembered dates are today's. The check for an empty first date
    // keeps two missing dates from passing as equal.
    return !first.empty() && first == second && second == store_.today();
}

void UserDataManager::saveShowVideoAdsDialogAtLevelStartDates(const std::string& first, const std::string& second)
{
    Lock lock(store_.mutex());
    // Both dates go out in one call, because the twice-today test is meaningful only for a
    // matching pair.
    store_.writeTexts(kLevelStartVideoAdsShowUpDate1, first, kLevelStartVideoAdsShowUpDate2, second);
}

void UserDataManager::loadShowVideoAdsDialogAtLevelStartDates(std::string& first, std::string& second) const
{
    Lock lock(store_.mutex());
    store_.readText(kLevelStartVideoAdsShowUpDate1, first);
    store_.readText(kLevelStartVideoAdsShowUpDate2, second);
}

void UserDataManager::saveUserUseTargetPowerUpDate()
{
    store_.writeText(kUseTargetDate, store_.today());
}

bool UserDataManager::hasUserUsedTargetPowerUpToday() const
{
    return store_.isTodayStored(kUseTargetDate);
}

void UserDataManager::loadPlayerLastUseTargetDate(std::string& date) const
{
    store_.readText(kUseTargetDate, date);
}

void UserDataManager::setSoundOn()
{
    // The key stores the off state, so 0 means on. The handler is called after the write and still
    // under the lock: it can read the new state through isSoundOff, but must not wait for another
    // thread that needs the settings.
    Lock lock(store_.mutex());
    store_.writeInt(kSoundoff, 0);
    if (soundSwitchHandler_) {
        soundSwitchHandler_(true);
    }
}

void UserDataManager::setSoundOff()
{
    Lock lock(store_.mutex());
    store_.writeInt(kSoundoff, 1);
    if (soundSwitchHandler_) {
        soundSwitchHandler_(false);
    }
}

bool UserDataManager::isSoundOff() const
{
    return store_.readFlag(kSoundoff);
}

// Replaces the stored total, so the caller passes the full sum and not just the newly played
// minutes.
void UserDataManager::saveUserTotalPlayedMinutes(int minutes)
{
    store_.writeInt(kTotalPlayedMinutes, minutes);
}

int UserDataManager::getUserTotalPlayedMinutes() const
{
    return store_.readInt(kTotalPlayedMinutes, 0);
}

void UserDataManager::setHasShownMatch3ToPopRuleGuide()
{
    store_.writeInt(kHasShownMatch3Guide, 1);
}

bool UserDataManager::hasShownMatch3ToPopRuleGuide() const
{
    return store_.readFlag(kHasShownMatch3Guide);
}

void UserDataManager::setHasShownLaserAimGuide()
{
    store_.writeInt(kHasShownTargetGuide, 1);
}

bool UserDataManager::hasShownLaserAimGuide() const
{
    return store_.readFlag(kHasShownTargetGuide);
}

// Writes the setting only. The interval checks use the copy in memory, which
// saveRequestUserRatingTime updates together with this value.
void UserDataManager::saveLastRequestRatingRelativeSeconds(double seconds)
{
    store_.writeSecondsText(kLastRequestRating, static_cast<long long>(seconds));
}

void UserDataManager::saveRequestUserRatingTime()
{
    Lock lock(store_.mutex());
    lastRequestRatingRelativeSeconds_ = store_.relativeSecondsNow();
    saveLastRequestRatingRelativeSeconds(lastRequestRatingRelativeSeconds_);
}

bool UserDataManager::getLastRequestRatingRelativeSeconds(double& seconds) const
{
    return store_.readSecondsText(kLastRequestRating, seconds);
}

bool UserDataManager::hasLongEnoughSinceLastRequestRating() const
{
    // The interval is worked out afresh at each call, so a changed prompt count takes effect at
    // once. With a count of 3, the wait is 3 * 86400 = 259200 seconds.
    Lock lock(store_.mutex());
    return store_.relativeSecondsNow() - lastRequestRatingRelativeSeconds_ >=
           static_cast<double>(ratingIntervalDays()) * kSecondsPerDay;
}

int UserDataManager::calculateNextRequestRatingRemainedSeconds() const
{
    Lock lock(store_.mutex());
    // With a request at 1000, a one-day interval and the time now 50000, 1000 + 86400 - 50000
    // leaves 37400 seconds. The result is zero or negative once the interval has passed.
    return static_cast<int>(lastRequestRatingRelativeSeconds_ +
                            static_cast<double>(ratingIntervalDays()) * kSecondsPerDay - store_.relativeSecondsNow());
}

void UserDataManager::saveUserRatedVersionString()
{
    // The version and the count change under one lock. Setting the count to 0 also brings
    // ratingIntervalDays back to 1 day.
    Lock lock(store_.mutex());
    store_.writeText(kUserRatedVersion, AppInformationManager::sharedInstance()->getCurrentVersionString());
    store_.writeInt(kRateForCurVersionPromptCount, 0);
}

bool UserDataManager::hasUserRatedCurrentVersion() const
{
    return isCurrentVersionStored(kUserRatedVersion);
}

// Uses a key of its own, so the two kinds of rating are told apart, and leaves the prompt count as
// it is.
void UserDataManager::saveUserRatedWithOSAPIVersionString()
{
    store_.writeText(kUserRatedVersionWithOSAPI, AppInformationManager::sharedInstance()->getCurrentVersionString());
}

bool UserDataManager::hasUserRatedCurrentVersionWithOSAPI() const
{
    return isCurrentVersionStored(kUserRatedVersionWithOSAPI);
}

void UserDataManager::increaseAndRecordUserRateCountWithOSAPI()
{
    store_.increaseInt(kUserRateWithOSAPICount, 1);
}

bool UserDataManager::hasReachedOSLimitedInAPPRateCount() const
{
    // True from the third recorded request on. The count is not tied to an app version, so an
    // update does not lower it.
    return store_.readInt(kUserRateWithOSAPICount, 0) > 2;
}

// This count drives ratingIntervalDays, so from the second prompt on each one lengthens the wait
// by a day, up to the cap of 7.
void UserDataManager::increaseAndRecordRateForCurrVersionPromptCount()
{
    store_.increaseInt(kRateForCurVersionPromptCount, 1);
}

void UserDataManager::resetRateForCurrVersionPromptCount()
{
    store_.writeInt(kRateForCurVersionPromptCount, 0);
}

void UserDataManager::saveInterstitialAdsShowTime()
{
    Lock lock(store_.mutex());
    lastInterstitialShowRelativeSeconds_ = store_.relativeSecondsNow();
}

bool UserDataManager::hasLongEnoughSinceLastShowInterstitialAds() const
{
    Lock lock(store_.mutex());
    return store_.relativeSecondsNow() - lastInterstitialShowRelativeSeconds_ >= kInterstitialIntervalSeconds;
}

int UserDataManager::calculateNextInterstitialAdsRemainedSeconds() const
{
    Lock lock(store_.mutex());
    // For an ad shown at 500 and the time now 530, 30 seconds remain. Zero or less means that the
    // next one may be shown.
    return static_cast<int>(lastInterstitialShowRelativeSeconds_ + kInterstitialIntervalSeconds -
                            store_.relativeSecondsNow());
}

void UserDataManager::recordStarterPackActivateRelativeSeconds()
{
    store_.writeSecondsText(kStarterPackActivateRelativeTime, store_.relativeSecondsNow());
}

int UserDataManager::getStarterPackActivateRelativeSeconds() const
{
    std::string stored;
    // -1 means that no activation is recorded, which keeps it apart from a stored time of 0.
    return store_.readText(kStarterPackActivateRelativeTime, stored) ? SettingsStore::leadingInt(stored.c_str()) : -1;
}

// Overwrites the stored value without comparing, so the caller must make sure that the score
// really beats the old best.
void UserDataManager::saveEndlessModeBestScore(int score)
{
    saveEncryptedIntValue(score, kEndlessModeBestScore);
}

int UserDataManager::getEndlessModeBestScore() const
{
    return getEncryptedIntValue(kEndlessModeBestScore, 0);
}

void UserDataManager::saveEndlessModeUnsubmitScore(int score)
{
    saveEncryptedIntValue(score, kEndlessUnsubmitScore);
}

int UserDataManager::getEndlessModeUnsubmitScore() const
{
    return getEncryptedIntValue(kEndlessUnsubmitScore, 0);
}

void UserDataManager::saveEndlessModeRoundsWinRewardTime()
{
    store_.writeInt(kRoundsWinRewardRelativeTime, store_.relativeSecondsNow());
}

// True when the period since the saved reward time has run out, or when none is saved, and false
// while it is still running. Active here means that a reward may be given again. The new-record
// method below works the same way.
bool UserDataManager::isEndlessModeRoundsWinRewardActive(int period) const
{
    return isRewardPeriodOver(kRoundsWinRewardRelativeTime, period);
}

void UserDataManager::saveEndlessModeNewRecordRewardTime()
{
    store_.writeInt(kNewRecordRewardRelativeTime, store_.relativeSecondsNow());
}

bool UserDataManager::isEndlessModeNewRecordRewardActive(int period) const
{
    return isRewardPeriodOver(kNewRecordRewardRelativeTime, period);
}

void UserDataManager::setHasGetEndlessModeRoundsWinReward()
{
    store_.writeInt(kHasGetEndlessRoundsWinReward, 1);
}

void UserDataManager::clearHasGetEndlessModeRoundsWinReward()
{
    store_.writeInt(kHasGetEndlessRoundsWinReward, 0);
}

bool UserDataManager::hasGetEndlessModeRoundsWinReward() const
{
    return store_.readFlag(kHasGetEndlessRoundsWinReward);
}

void UserDataManager::setHasShownEndlessModeUnlockMessage()
{
    store_.writeInt(kHasShowEndlessUnlockMessage, 1);
}

bool UserDataManager::hasShownEndlessModeUnlockMessage() const
{
    return store_.readFlag(kHasShowEndlessUnlockMessage);
}

void UserDataManager::setHasCollectConnectFacebookBonus()
{
    store_.writeInt(kHasCollectFBBonus, 1);
}

bool UserDataManager::hasCollectConnectFacebookBonus() const
{
    return store_.readFlag(kHasCollectFBBonus);
}

void UserDataManager::saveEndlessModeServerToken(const char* token)
{
    Lock lock(store_.mutex());
    const std::string value = token != nullptr ? token : "";
    // The limit is 4096 bytes. Together with the 64 reserved for the key's name, this fills the
    // 4160-byte keystream, the most that StringCipher enciphers.
    if (value.size() > static_cast<size_t>(StringCipher::kMaxValueLength)) {
        // An older token left in place would be sent for the new player id.
        engine::log("[settings] the server token is longer than %d bytes and is not stored; the next start asks for "
                    "a new player",
                    StringCipher::kMaxValueLength);
        store_.writeEncryptedText(kServerToken, "");
        return;
    }
    store_.writeEncryptedText(kServerToken, value);
}

std::string UserDataManager::getEndlessModeServerToken() const
{
    std::string token;
    // A missing or unreadable token comes back as empty text, just like one that was saved empty,
    // so callers need to test only for empty.
    return store_.readEncryptedText(kServerToken, token) ? token : std::string();
}

void UserDataManager::saveEndlessModePlayerID(int id)
{
    store_.writeInt(kEndlessPlayerID, id);
}

int UserDataManager::getEndlessModePlayerID() const
{
    // -1 means that no player id is saved. The id is stored plain while its token is enciphered,
    // so after a lost key the id can be present without a token.
    return store_.readInt(kEndlessPlayerID, -1);
}

void UserDataManager::saveEndlessModePlayerAvatarID(int id)
{
    store_.writeInt(kEndlessPlayerAvatar, id);
}

int UserDataManager::getEndlessModePlayerAvatarID() const
{
    return store_.readInt(kEndlessPlayerAvatar, -1);
}

void UserDataManager::saveEndlessModeAttendedLeaguesString(const std::string& leagues)
{
    store_.writeText(kAttendedLeagues, leagues);
}

std::string UserDataManager::getEndlessModeAttendedLeaguesString() const
{
    return store_.readText(kAttendedLeagues);
}

void UserDataManager::saveEndlessModeUncollectedReward(const std::string& reward)
{
    store_.writeText(kEndlessUncollectedAward, reward);
}

std::string UserDataManager::getEndlessModeUncollectedRewardString() const
{
    return store_.readText(kEndlessUncollectedAward);
}

void UserDataManager::saveUserHasConnectedWithFacebook()
{
    store_.writeInt(kConnectedWithFB, 1);
}

// Clears only the flag; the saved name and id stay in the settings until they are overwritten.
void UserDataManager::saveUserHasDisconnectedWithFacebook()
{
    store_.writeInt(kConnectedWithFB, 0);
}

bool UserDataManager::hasUserConnectedWithFacebook() const
{
    return store_.readFlag(kConnectedWithFB);
}

void UserDataManager::saveUserFacebookName(const std::string& name)
{
    store_.writeText(kFacebookName, name);
}

std::string UserDataManager::getUserFacebookName() const
{
    return store_.readText(kFacebookName);
}

void UserDataManager::saveUserFacebookID(const std::string& id)
{
    store_.writeText(kFacebookID, id);
}

std::string UserDataManager::getUserFacebookID() const
{
    return store_.readText(kFacebookID);
}

void UserDataManager::saveNextShowSalesPromotionLevelIndex(int index)
{
    store_.writeInt(kNextShowPromotionLevel, index);
}

int UserDataManager::getNextShowSalesPromotionLevelIndex() const
{
    return store_.readInt(kNextShowPromotionLevel, 0);
}

void UserDataManager::setSalesPromotionEnabled()
{
    store_.writeInt(kPromotionEnabled, 1);
}

void UserDataManager::setSalesPromotionDisabled()
{
    store_.writeInt(kPromotionEnabled, 0);
}

bool UserDataManager::isSalesPromotionEnabled() const
{
    return store_.readFlag(kPromotionEnabled);
}

void UserDataManager::renewPromotionCoolDownPeriodStartTime()
{
    store_.writeInt(kPromotionCDRelativeTime, store_.relativeSecondsNow());
}

// Writes 0 in place of deleting the key, and getDaysSincePromotionCoolDownStartTime reads 0 as no
// cool-down.
void UserDataManager::removePromotionCoolDownPeriodStartTime()
{
    store_.writeInt(kPromotionCDRelativeTime, 0);
}

int UserDataManager::getPromotionCoolDownStartRelativeSeconds() const
{
    return store_.readInt(kPromotionCDRelativeTime, 0);
}

int UserDataManager::getDaysSincePromotionCoolDownStartTime() const
{
    Lock lock(store_.mutex());
    const int start = store_.readInt(kPromotionCDRelativeTime, 0);
    if (start == 0) {
        // -1 marks that no cool-down was started, because 0 is a real answer during its first day.
        return -1;
    }
    // Counts completed days, without the extra 1 of getDaysSinceFirstStartUp: 100000 elapsed
    // seconds give 1.
    return SettingsStore::clampToInt((static_cast<long long>(store_.relativeSecondsNow()) - start) / kSecondsPerDay);
}

void UserDataManager::setHasPurchasedIceBreakPackage()
{
    store_.writeInt(kHasPurchasedIceBreakPackage, 1);
}

bool UserDataManager::hasPurchasedIceBreakPackage() const
{
    return store_.readFlag(kHasPurchasedIceBreakPackage);
}

void UserDataManager::setHasPurchasedStarterPackage()
{
    store_.writeInt(kHasPurchasedStarterPackage, 1);
}

bool UserDataManager::hasPurchasedStarterPackage() const
{
    return store_.readFlag(kHasPurchasedStarterPackage);
}

void UserDataManager::increaseCloseStoreWithoutPurchaseCount()
{
    store_.increaseInt(kCloseStoreNoPurchaseCount, 1);
}

void UserDataManager::increaseCloseStoreWithoutPurchaseCountWhenLaunchUpPromotionDialogClosed()
{
    // Closing this dialog weighs as much as three ordinary store closings on the same counter.
    store_.increaseInt(kCloseStoreNoPurchaseCount, 3);
}

int UserDataManager::getCloseStoreWithoutPurchaseCount() const
{
    return store_.readInt(kCloseStoreNoPurchaseCount, 0);
}

void UserDataManager::increaseSalesPromotionPackage4ShowUpCount()
{
    store_.increaseInt(kPromotionPackage4ShowsUpCount, 1);
}

int UserDataManager::getSalesPromotionPackage4ShowUpCount() const
{
    return store_.readInt(kPromotionPackage4ShowsUpCount, 0);
}

void UserDataManager::recordMainStorePurchaseSuccessEvent(PowerUpType type, StoreItemType item)
{
    Lock lock(store_.mutex());
    // Both halves go out in one call under the lock, so the power-up and the pack describe the
    // same purchase.
    store_.writeInts(kLastPurchasedPowerUp, type, kLastPurchasedIAPType, item);
}

PowerUpType UserDataManager::getLastPurchasedPowerUpType() const
{
    // The number is cast straight back to the enum, so existing PowerUpType values must keep their
    // numbers for old settings to read correctly.
    return static_cast<PowerUpType>(store_.readInt(kLastPurchasedPowerUp, PowerUpTypeNone));
}

StoreItemType UserDataManager::getLastPurchasedIAPType() const
{
    return static_cast<StoreItemType>(store_.readInt(kLastPurchasedIAPType, StoreItemTypeNone));
}

void UserDataManager::addNewEncryptedAssets(int n, const char* key)
{
    Lock lock(store_.mutex());
    if (n <= 0 || key == nullptr) {
        return;
    }
    // The sum is formed in long long and then clamped, so a huge count stops at the int limit
    // instead of wrapping to a negative one. The lock above covers the read as well as the write,
    // so two additions cannot overwrite each other.
    saveEncryptedIntValue(SettingsStore::clampToInt(static_cast<long long>(getEncryptedIntValue(key, 0)) + n), key);
}

void UserDataManager::consumeEncryptedAssets(int n, const char* key)
{
    Lock lock(store_.mutex());
    if (n <= 0 || key == nullptr) {
        return;
    }
    const int count = getEncryptedIntValue(key, 0);
    // A count of 0 or less is left untouched and nothing is written. Otherwise the result stops at
    // 0: taking 5 from 2 stores 0, and taking 1 from 2 stores 1.
    if (count > 0) {
        saveEncryptedIntValue(count > n ? count - n : 0, key);
    }
}

int UserDataManager::getEncryptedIntValue(const char* key, int defaultValue) const
{
    // A null key gives 0 and not defaultValue; the default applies only to a real key.
    return key != nullptr ? store_.readEncryptedInt(key, defaultValue) : 0;
}

void UserDataManager::saveEncryptedIntValue(int value, const char* key)
{
    if (key != nullptr) {
        store_.writeEncryptedInt(key, value);
    }
}

// Hands out the store's own clock, so callers can compare its result directly with the relative
// times saved here.
int UserDataManager::getCurrentSecondsSinceReferenceTime() const
{
    return store_.relativeSecondsNow();
}

// Gives the same date text that the once-a-day checks store and compare.
std::string UserDataManager::getLocalDateString() const
{
    return store_.today();
}
