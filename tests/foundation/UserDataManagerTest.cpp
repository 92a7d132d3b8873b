/*
 * Runs UserDataManager on actual files with a controlled clock and random source, and checks
 * getters, the raw settings text and what a second manager reads back. Building another manager on
 * the same files stands for a restart. The cipher key has a file of its own beside the settings,
 * and the enciphered values can be read only with that key, so several tests damage or replace one
 * of the two files before construction, when both are loaded. The last tests put the store under
 * two threads and under a killed process.
 */
#include "src/foundation/UserDataManager.h"

#include "foundation/SettingsTestFixture.h"
#include "src/foundation/FileKeyStorage.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace {

constexpr int kDay = 86400;
// The key a fresh install makes under the fixture's random source: the values 0 to 31 mapped to
// digits and then capital letters, ending with 'V' for 31.
const char kKey[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";

class UserDataManagerTest : public SettingsTestFixture {
protected:
    // Reads the key file anew on each call, so it shows what is on disk and not what a store keeps
    // in memory.
    std::string storedKey() const { return files()->getStringFromFile(FileKeyStorage::pathFor("CFGStatistic")); }
};

TEST_F(UserDataManagerTest, FreshInstallWritesCreationKeysAndReadsDefaults)
{
    // Moves off the reference time first, so that the stored creation times read 100 and cannot be
    // mistaken for a default of 0.
    clock_.advance(100);
    UserDataManager store;
    EXPECT_EQ(settingsText(), fixture("fresh_install.json"));
    EXPECT_EQ(storedKey(), kKey);
    struct stat info {};
    ASSERT_EQ(::stat(FileKeyStorage::pathFor("CFGStatistic").c_str(), &info), 0);
    // The mask drops the file type bits. The key must be readable and writable by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_EQ(store.getStarsCount(), 0);
    EXPECT_EQ(store.getVortelWindCount(), 0);
    EXPECT_EQ(store.getLaserAimCount(), 0);
    EXPECT_EQ(store.getLastUnlockedLevelIndex(), 0);
    EXPECT_EQ(store.getRemainedDailyGiftCount(), -1);
    EXPECT_EQ(store.getEndlessModePlayerID(), -1);
    EXPECT_EQ(store.getEndlessModePlayerAvatarID(), -1);
    EXPECT_FALSE(store.isSoundOff());
    EXPECT_FALSE(store.isAdsRemoved());
    // Days are counted from 1, so the day of installation is day 1.
    EXPECT_EQ(store.getDaysSinceFirstStartUp(), 1);
    EXPECT_EQ(store.getEndlessModeServerToken(), "");
    EXPECT_EQ(store.getLastPurchasedPowerUpType(), PowerUpTypeNone);
    EXPECT_EQ(store.getLastPurchasedIAPType(), StoreItemTypeNone);
    EXPECT_EQ(store.getStarterPackActivateRelativeSeconds(), -1);
    EXPECT_EQ(store.getDaysSincePromotionCoolDownStartTime(), -1);
    EXPECT_EQ(store.getCurrentSecondsSinceReferenceTime(), 100);
    // An impossible value, to show that a getter returning false leaves its output argument alone.
    double seconds = -7;
    EXPECT_FALSE(store.getLastDailyFreeGiftRelativeSeconds(seconds));
    EXPECT_EQ(seconds, -7);
    // Unlike the gift time, the rating time exists from the start: construction stores the current
    // time, 100.
    EXPECT_TRUE(store.getLastRequestRatingRelativeSeconds(seconds));
    EXPECT_EQ(seconds, 100);
    // Nothing is written by reading.
    EXPECT_EQ(settingsText(), fixture("fresh_install.json"));
}

TEST_F(UserDataManagerTest, LegacyKeyMovesToKeyStorageAndPlainTokenIsEnciphered)
{
    // The old file must be in place before the store is built, because the constructor does the
    // move.
    writeSettings(fixture("legacy_key_before.json"));
    {
        UserDataManager store;
        EXPECT_EQ(settingsText(), fixture("legacy_key_after.json"));
        EXPECT_EQ(storedKey(), kKey);
        EXPECT_EQ(store.getStarsCount(), 23);
        EXPECT_EQ(store.getEndlessModeServerToken(), "plain-token-abc");
        // Undecipherable values read 0, not their defaults.
        EXPECT_EQ(store.getRemainedDailyGiftCount(), 0);
        EXPECT_EQ(store.getLaserAimCount(), 0);
        // The first "CFGSoundoff" is text: it reads as absent and a write appends.
        EXPECT_FALSE(store.isSoundOff());
        store.setSoundOff();
        EXPECT_FALSE(store.isSoundOff());
        EXPECT_EQ(store.getDaysSinceFirstStartUp(), 1);
    }
    // A restart must take the stored key, not make a new one.
    engine::Random::setRandomDeviceSource(engine::Random::scripted({35}));
    UserDataManager restarted;
    EXPECT_EQ(storedKey(), kKey);
    EXPECT_EQ(restarted.getStarsCount(), 23);
    EXPECT_EQ(restarted.getEndlessModeServerToken(), "plain-token-abc");
}

TEST_F(UserDataManagerTest, EmptyStoredKeyCountsAsNoKey)
{
    ASSERT_TRUE(files()->writeStringToFile("", FileKeyStorage::pathFor("CFGStatistic"), 0600));
    UserDataManager store;
    EXPECT_EQ(storedKey(), kKey);
    // Saving and reading back an enciphered value shows that the new key is in use and not merely
    // written to its file.
    store.addNewStars(4);
    EXPECT_EQ(store.getStarsCount(), 4);
}

// A key file cut short or edited holds no key the game made: it is a lost key, said once, and
// the values enciphered under the real key stay in the file until new ones replace them.
TEST_F(UserDataManagerTest, StoredKeyNotOfTheGamesMakingIsALostKey)
{
    const std::string keyPath = FileKeyStorage::pathFor("CFGStatistic");
    const std::string made(kKey);
    // The first four texts have the wrong length: 5, 31, 33 and 33 characters with the line break.
    // The last two have the right length of 32 but hold lower-case letters or zero bytes, which
    // the key alphabet lacks.
    const std::string texts[] = {made.substr(0, 5),
                                 made.substr(0, 31),
                                 made + "W",
                                 made + "\n",
                                 "0123456789abcdefghijklmnopqrstuv",
                                 made.substr(0, 16) + std::string(16, '\0')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        // Both files go, and the counting source starts over, so each round begins as a fresh
        // install with kKey as its key.
        files()->removeFile(settingsPath());
        files()->removeFile(keyPath);
        engine::Random::setRandomDeviceSource(countingSource());
        {
            UserDataManager earlier;
            earlier.saveLastUnlockedLevelIndex(30);
            earlier.addNewStars(50);
        }
        ASSERT_TRUE(files()->writeStringToFile(text, keyPath, 0600));
        const std::string before = settingsText();
        // The value 35 picks 'Z', so the replacement key is 32 times 'Z' and cannot be confused
        // with kKey or with the damaged text.
        engine::Random::setRandomDeviceSource(engine::Random::scripted({35}));
        // The capture has to start before construction, since the message is logged there.
        testing::internal::CaptureStderr();
        UserDataManager store;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("the settings cipher key is lost"), std::string::npos) << log;
        // One line break in the log means that the loss was reported once and that nothing else
        // was logged.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(store.getLastUnlockedLevelIndex(), 30);
        // Only the key file changes at this point; the settings stay byte for byte the same until
        // something is saved.
        EXPECT_EQ(settingsText(), before) << "the old values are kept";
        EXPECT_EQ(storedKey(), std::string(32, 'Z')) << "a key of the game's making replaces the text";
    }
}

TEST_F(UserDataManagerTest, ServerTokenIsNeverStoredInTheClear)
{
    UserDataManager store;
    store.saveEndlessModeServerToken("secret-token-123");
    EXPECT_EQ(store.getEndlessModeServerToken(), "secret-token-123");
    // Searches the raw file, because the getter deciphers the token and could not show how it is
    // stored.
    EXPECT_EQ(settingsText().find("secret-token-123"), std::string::npos);
    // A null token is stored as an empty one and replaces the token before it.
    store.saveEndlessModeServerToken(nullptr);
    EXPECT_EQ(store.getEndlessModeServerToken(), "");

    // A long token is kept whole; one too long for the cipher leaves no older token behind.
    std::string longToken;
    for (int i = 0; i < 3000; ++i) {
        // Runs through the 90 characters from '!' to 'z', among them the quote and the backslash,
        // which JSON text has to escape.
        longToken += static_cast<char>('!' + i % 90);
    }
    store.saveEndlessModeServerToken(longToken.c_str());
    // The temporary manager loads the file again, so this checks the stored token and not a value
    // held by store.
    EXPECT_EQ(UserDataManager().getEndlessModeServerToken(), longToken);
    store.saveEndlessModeServerToken(std::string(5000, 't').c_str());
    EXPECT_EQ(UserDataManager().getEndlessModeServerToken(), "");
    // The bound counts the token alone, not the key's name enciphered before it.
    struct Case {
        size_t length;
        bool kept;
    };
    // 4096 is the last length that is kept and 4097 the first that is refused.
    const Case cases[] = {{4082, true}, {4083, true}, {4096, true}, {4097, false}};
    for (const Case& c : cases) {
        // Puts a shorter token in place first, so that a refused save can be seen to clear it.
        store.saveEndlessModeServerToken("older");
        const std::string token(c.length, static_cast<char>('a' + c.length % 26));
        testing::internal::CaptureStderr();
        store.saveEndlessModeServerToken(token.c_str());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(UserDataManager().getEndlessModeServerToken(), c.kept ? token : "") << c.length;
        // The warning must appear exactly when the token is refused; an accepted token logs no
        // such message.
        EXPECT_EQ(log.find("longer than 4096 bytes") != std::string::npos, !c.kept) << c.length << ": " << log;
    }

    // A value enciphered under another key name is not taken for the token.
    store.saveEncryptedIntValue(5, "CFGStarCount");
    UserDataManager other;
    EXPECT_EQ(other.getEndlessModeServerToken(), "");
}

TEST_F(UserDataManagerTest, EncipheredCountersAndUnlockThresholds)
{
    UserDataManager store;
    const std::string before = settingsText();
    // Adding zero or a negative number, or using up a laser aim when there is none, must not write
    // at all: the file text stays identical.
    store.addNewStars(0);
    store.addNewStars(-3);
    store.consumeOneLaserAim();
    EXPECT_EQ(settingsText(), before);
    EXPECT_EQ(store.getLaserAimCount(), 0);

    struct Case {
        int stars;
        bool laserAim;
        bool vortelWind;
    };
    // The laser aim unlocks at 23 stars and the vortel wind at 50; the rows sit just below and on
    // each threshold.
    const Case cases[] = {{22, false, false}, {23, true, false}, {49, true, false}, {50, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Sets the star count outright, where addNewStars would add to the previous row. The last
        // row leaves 50, which the reread below expects.
        store.saveEncryptedIntValue(c.stars, "CFGStarCount");
        EXPECT_EQ(store.isLaserAimUnlocked(), c.laserAim);
        EXPECT_EQ(store.isVortelWindUnlocked(), c.vortelWind);
    }

    store.addNewVortelWind(3);
    store.consumeOneVortelWind();
    EXPECT_EQ(store.getVortelWindCount(), 2);
    // Taking 5 from 2 stops at 0 and does not go negative.
    store.consumeEncryptedAssets(5, "CFGVortelWindCount");
    EXPECT_EQ(store.getVortelWindCount(), 0);
    store.saveRemainedDailyGiftCount(-1);
    EXPECT_EQ(store.getRemainedDailyGiftCount(), -1);
    store.setAdsRemoved();
    EXPECT_TRUE(store.isAdsRemoved());
    // A null key gives 0 and not the 9 passed along with it.
    EXPECT_EQ(store.getEncryptedIntValue(nullptr, 9), 0);

    UserDataManager reread;
    EXPECT_EQ(reread.getStarsCount(), 50);
    EXPECT_EQ(reread.getVortelWindCount(), 0);
    EXPECT_TRUE(reread.isAdsRemoved());
}

TEST_F(UserDataManagerTest, DayTextsFollowLocalMidnight)
{
    UserDataManager store;
    EXPECT_EQ(store.getLocalDateString(), "01/01/2017");
    clock_.setTime(1520553600); // 2018-03-09 00:00 UTC
    EXPECT_EQ(store.getLocalDateString(), "09/03/2018");

    EXPECT_FALSE(store.hasShowVideoAdsDialogAtLevelStartTwiceToday());
    // Two dates are kept, and both must be today: after one save the answer is still false, after
    // the second it is true.
    store.saveShowVideoAdsDialogAtLevelStartDate();
    EXPECT_FALSE(store.hasShowVideoAdsDialogAtLevelStartTwiceToday());
    store.saveShowVideoAdsDialogAtLevelStartDate();
    EXPECT_TRUE(store.hasShowVideoAdsDialogAtLevelStartTwiceToday());
    // One second short of a day from midnight is 23:59:59 on the same date; the next second starts
    // a new one.
    clock_.advance(kDay - 1);
    EXPECT_TRUE(store.hasShowVideoAdsDialogAtLevelStartTwiceToday());
    clock_.advance(1);
    EXPECT_FALSE(store.hasShowVideoAdsDialogAtLevelStartTwiceToday());
    std::string first = "x";
    std::string second = "y";
    // The stored dates are not cleared when the day changes. They merely stop matching today, so
    // loading still returns 9 March.
    store.loadShowVideoAdsDialogAtLevelStartDates(first, second);
    EXPECT_EQ(first, "09/03/2018");
    EXPECT_EQ(second, "09/03/2018");

    EXPECT_FALSE(store.shouldResetAdsPresentCount()); // absent: stores today
    EXPECT_FALSE(store.shouldResetAdsPresentCount());
    // A new day asks for a reset, and keeps asking until saveAdsPresentData stores the new date.
    clock_.advance(kDay);
    EXPECT_TRUE(store.shouldResetAdsPresentCount());
    store.saveAdsPresentData();
    EXPECT_FALSE(store.shouldResetAdsPresentCount());

    store.saveUserUseTargetPowerUpDate();
    EXPECT_TRUE(store.hasUserUsedTargetPowerUpToday());
    std::string date;
    store.loadPlayerLastUseTargetDate(date);
    // The clock has moved two days past 9 March by now: one in the dialog checks and one in the
    // ads check.
    EXPECT_EQ(date, "11/03/2018");

    // Midnight is local: in UTC+1 the day turns an hour earlier.
    setenv("TZ", "CET-1", 1);
    tzset();
    // 23:00 UTC on 10 March is midnight in UTC+1, so the date is already the 11th; one second
    // earlier it is still the 10th.
    clock_.setTime(1520553600 + 2 * kDay - 3600);
    EXPECT_EQ(store.getLocalDateString(), "11/03/2018");
    clock_.setTime(1520553600 + 2 * kDay - 3601);
    EXPECT_EQ(store.getLocalDateString(), "10/03/2018");
}

TEST_F(UserDataManagerTest, RatingAndInterstitialIntervals)
{
    UserDataManager store;
    // The interstitial timer starts when the store is built, not at the first ad, so a new session
    // waits 60 s as well.
    EXPECT_FALSE(store.hasLongEnoughSinceLastShowInterstitialAds());
    clock_.advance(59);
    EXPECT_FALSE(store.hasLongEnoughSinceLastShowInterstitialAds());
    EXPECT_EQ(store.calculateNextInterstitialAdsRemainedSeconds(), 1);
    clock_.advance(1);
    EXPECT_TRUE(store.hasLongEnoughSinceLastShowInterstitialAds());
    store.saveInterstitialAdsShowTime();
    EXPECT_FALSE(store.hasLongEnoughSinceLastShowInterstitialAds());

    struct Case {
        int prompts;
        int days;
    };
    // The wait in days equals the number of prompts so far, held between 1 and 7: no prompt still
    // waits one day, nine prompts wait seven.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}, {7, 7}, {9, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompts);
        // The count carries over from one row to the next, so it has to go back to 0 before the
        // prompts are added.
        store.resetRateForCurrVersionPromptCount();
        for (int i = 0; i < c.prompts; ++i) {
            store.increaseAndRecordRateForCurrVersionPromptCount();
        }
        store.saveRequestUserRatingTime();
        // Stops one second before the wait ends, to check both the refusal and the remaining time
        // of 1.
        clock_.advance(c.days * kDay - 1);
        EXPECT_FALSE(store.hasLongEnoughSinceLastRequestRating());
        EXPECT_EQ(store.calculateNextRequestRatingRemainedSeconds(), 1);
        clock_.advance(1);
        EXPECT_TRUE(store.hasLongEnoughSinceLastRequestRating());
    }

    // The stored rating time survives a restart; a new process starts its interstitial timer.
    store.saveRequestUserRatingTime();
    UserDataManager restarted;
    EXPECT_FALSE(restarted.hasLongEnoughSinceLastRequestRating());
    EXPECT_FALSE(restarted.hasLongEnoughSinceLastShowInterstitialAds());

    EXPECT_FALSE(store.hasUserRatedCurrentVersion());
    store.saveUserRatedVersionString();
    EXPECT_TRUE(store.hasUserRatedCurrentVersion());
    // Ratings through the system interface are recorded separately, so rating this version does
    // not set them.
    EXPECT_FALSE(store.hasUserRatedCurrentVersionWithOSAPI());
    // Three ratings through the system interface are allowed; the limit counts as reached once the
    // third is recorded.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(store.hasReachedOSLimitedInAPPRateCount());
        store.increaseAndRecordUserRateCountWithOSAPI();
    }
    EXPECT_TRUE(store.hasReachedOSLimitedInAPPRateCount());
}

TEST_F(UserDataManagerTest, RelativeTimes)
{
    clock_.advance(1000);
    UserDataManager store;
    // The days since first start-up are full spans of 86400 s from the moment of installation, not
    // calendar days. Starting at second 1000 keeps the two apart.
    clock_.advance(kDay - 1);
    EXPECT_EQ(store.getDaysSinceFirstStartUp(), 1);
    clock_.advance(1);
    EXPECT_EQ(store.getDaysSinceFirstStartUp(), 2);

    store.renewPromotionCoolDownPeriodStartTime();
    EXPECT_EQ(store.getDaysSincePromotionCoolDownStartTime(), 0);
    clock_.advance(3 * kDay);
    EXPECT_EQ(store.getDaysSincePromotionCoolDownStartTime(), 3);
    // With its start time removed, the cool-down reads -1, which is distinct from 0 for one that
    // began today.
    store.removePromotionCoolDownPeriodStartTime();
    EXPECT_EQ(store.getDaysSincePromotionCoolDownStartTime(), -1);

    // With no reward time stored the reward counts as active. Saving the time switches it off
    // until the given number of seconds has passed.
    EXPECT_TRUE(store.isEndlessModeRoundsWinRewardActive(3600));
    store.saveEndlessModeRoundsWinRewardTime();
    EXPECT_FALSE(store.isEndlessModeRoundsWinRewardActive(3600));
    clock_.advance(3600);
    EXPECT_TRUE(store.isEndlessModeRoundsWinRewardActive(3600));
    // The new-record reward has a time of its own, not yet saved here, so the saved rounds reward
    // does not affect it.
    EXPECT_TRUE(store.isEndlessModeNewRecordRewardActive(10));

    store.recordStarterPackActivateRelativeSeconds();
    EXPECT_EQ(store.getStarterPackActivateRelativeSeconds(), store.getCurrentSecondsSinceReferenceTime());
    // The fraction is dropped on saving and not rounded, so 12345.9 comes back as 12345.
    store.saveLastDailyFreeGiftRelativeSeconds(12345.9);
    double seconds = 0;
    ASSERT_TRUE(store.getLastDailyFreeGiftRelativeSeconds(seconds));
    EXPECT_EQ(seconds, 12345);
}

TEST_F(UserDataManagerTest, FirstWinLevelSetText)
{
    UserDataManager store;
    // Saved as 10, 3, 10, the set is written as "3,10,": sorted by number, without duplicates, and
    // with a comma after each entry.
    store.saveHasRecordClassicLevelFirstWinEvent(10);
    store.saveHasRecordClassicLevelFirstWinEvent(3);
    store.saveHasRecordClassicLevelFirstWinEvent(10);
    EXPECT_NE(settingsText().find("\"CFGRecordClassicFirstWinEventLevels\": \"3,10,\""), std::string::npos);
    EXPECT_TRUE(store.hasRecordClassicLevelFirstWinEvent(3));
    EXPECT_FALSE(store.hasRecordClassicLevelFirstWinEvent(0));

    struct Case {
        const char* text;
        std::set<int> levels;
    };
    // An empty field reads as level 0. Text that is no number, or a negative one, ends the reading
    // but keeps what came before, so "5,x,7" gives only 5. The last entry needs no comma after it.
    const Case cases[] = {{"5,,7", {0, 5, 7}}, {"5,x,7", {5}}, {"4,-1,9", {4}}, {"", {}}, {"8", {8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeSettings(std::string("{\"CFGRecordClassicFirstWinEventLevels\": \"") + c.text + "\"}");
        UserDataManager reread;
        // The entry 99 must be gone afterwards: the set is replaced, not added to.
        std::set<int> levels = {99};
        reread.getHasRecordedClassicFirstTimeWinEventsLevelSet(levels);
        EXPECT_EQ(levels, c.levels);
    }
}

TEST_F(UserDataManagerTest, SoundSwitchMayReenterTheStore)
{
    UserDataManager store;
    std::vector<bool> seen;
    // The handler calls back into the store, so it must run after the new state is set and without
    // a lock held that the getter would wait for.
    store.setSoundSwitchHandler([&](bool on) {
        seen.push_back(on);
        EXPECT_EQ(store.isSoundOff(), !on);
    });
    store.setSoundOff();
    store.setSoundOn();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(store.isSoundOff());
}

TEST_F(UserDataManagerTest, PurchaseRecordAndPlainValues)
{
    UserDataManager store;
    store.recordMainStorePurchaseSuccessEvent(PowerUpTypeLaserAim, StoreItemTypeLaserAimPack2);
    EXPECT_EQ(store.getLastPurchasedPowerUpType(), PowerUpTypeLaserAim);
    EXPECT_EQ(store.getLastPurchasedIAPType(), StoreItemTypeLaserAimPack2);
    // Accented letters, quotes and an emoji beyond 16 bits must come back unchanged after being
    // written and parsed again.
    store.saveUserFacebookName("Zoë \"Z\" 🙂");
    store.saveEndlessModeAttendedLeaguesString("1,2");
    store.increaseCloseStoreWithoutPurchaseCount();
    store.increaseCloseStoreWithoutPurchaseCountWhenLaunchUpPromotionDialogClosed();
    store.saveEndlessModePlayerID(77);

    UserDataManager reread;
    EXPECT_EQ(reread.getUserFacebookName(), "Zoë \"Z\" 🙂");
    // A name that was never saved reads as an empty string.
    EXPECT_EQ(reread.getUserFacebookID(), "");
    EXPECT_EQ(reread.getEndlessModeAttendedLeaguesString(), "1,2");
    // Both increase calls feed the same counter, and together they add 4.
    EXPECT_EQ(reread.getCloseStoreWithoutPurchaseCount(), 4);
    EXPECT_EQ(reread.getEndlessModePlayerID(), 77);
}

TEST_F(UserDataManagerTest, BrokenFileIsKeptAsideBeforeDefaults)
{
    // JSON cut off after the colon, so parsing fails.
    writeSettings("{\"CFGStarCount\": ");
    // The same 100 s as in the fresh install test, so the stored times match the same expected
    // file.
    clock_.advance(100);
    UserDataManager store;
    EXPECT_EQ(files()->getStringFromFile(settingsPath() + ".bad"), "{\"CFGStarCount\": ");
    EXPECT_EQ(settingsText(), fixture("fresh_install.json"));
    EXPECT_EQ(store.getStarsCount(), 0);
}

TEST_F(UserDataManagerTest, TwoThreadsWritingAtOnceStayConsistent)
{
    UserDataManager store;
    constexpr int kRounds = 60;
    // The two threads change different values in one store. A save that wrote back an older state
    // would lose the other thread's update, and the exact totals below would show it.
    std::thread network([&] {
        for (int i = 0; i < kRounds; ++i) {
            store.saveEndlessModeServerToken(("token-" + std::to_string(i)).c_str());
            store.saveEndlessModePlayerID(i);
            store.saveEndlessModeUnsubmitScore(i * 10);
            // Only this thread saves tokens, so the token read back must be a whole one even while
            // the other thread is writing.
            EXPECT_EQ(store.getEndlessModeServerToken().compare(0, 6, "token-"), 0);
        }
    });
    for (int i = 0; i < kRounds; ++i) {
        store.addNewStars(1);
        store.addNewVortelWind(2);
        store.setSoundOff();
    }
    // The join comes before the totals, as they are final only once both loops have ended.
    network.join();
    EXPECT_EQ(store.getStarsCount(), kRounds);
    EXPECT_EQ(store.getVortelWindCount(), 2 * kRounds);

    UserDataManager reread;
    EXPECT_EQ(reread.getStarsCount(), kRounds);
    EXPECT_EQ(reread.getVortelWindCount(), 2 * kRounds);
    EXPECT_EQ(reread.getEndlessModeServerToken(), "token-" + std::to_string(kRounds - 1));
    EXPECT_EQ(reread.getEndlessModePlayerID(), kRounds - 1);
    EXPECT_EQ(reread.getEndlessModeUnsubmitScore(), (kRounds - 1) * 10);
    EXPECT_TRUE(reread.isSoundOff());
    // No temporary file may remain beside the settings once the writes are complete.
    EXPECT_FALSE(files()->isFileExist(settingsPath() + ".tmp"));
}

} // namespace

namespace {

TEST_F(UserDataManagerTest, KilledWriterNeverLeavesAnUnreadableFile)
{
    {
        // Creates the key and the settings before the fork, so the children find an existing key
        // and do not make their own.
        UserDataManager created;
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDataManager store;
            for (int i = 0;; ++i) {
                store.addNewStars(1);
                // The name grows from 0 to 3999 characters and starts over, so the writes differ
                // in length and the kill can hit files of different sizes. The loop has no exit:
                // the signal ends the child.
                store.saveUserFacebookName(std::string(static_cast<size_t>(i % 4000), 'n'));
            }
        }
        // Kill it mid-stream, once it is surely writing.
        for (int waited = 0; waited < 5000 && settingsText().find("CFGStarCount") == std::string::npos; ++waited) {
            usleep(1000);
        }
        // Waits 0, 3, 6, 9 and 12 ms over the five attempts, to move the kill to different points
        // of a write.
        usleep(static_cast<useconds_t>(attempt * 3000));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that nothing writes to the file while it is
        // checked. The status must then show a signal and not a normal exit.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Loads through a bare DataRecorder, since a UserDataManager would set a broken file aside
        // and start from defaults, hiding the damage.
        DataRecorder recorder;
        EXPECT_TRUE(recorder.loadFromFile());
        // A ".bad" file would also reveal damage that a later child met when it built its store.
        EXPECT_FALSE(files()->isFileExist(settingsPath() + ".bad"));
        EXPECT_NE(recorder.getStringForKeyMaybeNull("CFGStarCount"), nullptr);
    }
}

} // namespace

TEST_F(UserDataManagerTest, BehaviourStatisticsIsOneLazyObjectThatTouchesNoSettings)
{
    UserDataManager userData;
    // Taken after construction, which writes the settings itself, so a difference could come only
    // from the statistics object.
    const std::string before = settingsText();
    UserBehaviorStatistics* first = UserDataManager::sharedUserBehaviorStatistics();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UserDataManager::sharedUserBehaviorStatistics(), first);
    EXPECT_EQ(settingsText(), before);
}
