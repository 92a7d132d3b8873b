/*
 * The endless manager's rules are checked here mostly on a manager of the test's own, without a
 * scene: level order, round sizes, save-me chances, scores, gifts and the logged game end. A game
 * begins with startFromBegin, which reads the stored settings and resets the counters;
 * playNextRound, onRoundWin and onGameEnd then move it on. Results are read from the manager and
 * from the shared user data, which SetUp clears. Scripted random sources make the shuffle and the
 * gift draw repeatable, and they are process-wide, so they are removed after use. The last test
 * goes through the shared manager and a play scene instead.
 */
#include "PlaySceneFixture.h"

#include "src/foundation/UserDataManager.h"
#include "src/play/EndlessModeManager.h"
#include "src/playfield/LevelManager.h"

#include "engine/base/MainThreadQueue.h"

#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

namespace {

// A fresh manager over cleared endless settings, with the random device scripted.
class EndlessModeManagerTest : public ::testing::Test {
protected:
    // The fixture's manager is constructed before SetUp runs, so tests that depend on these
    // settings store them first and then call startFromBegin.
    void SetUp() override
    {
        UserDataManager* user = UserDataManager::sharedInstance();
        user->saveEndlessModeBestScore(0);
        user->saveEndlessModeUnsubmitScore(0);
        user->clearHasGetEndlessModeRoundsWinReward();
        engine::Random::setRandomDeviceSource(engine::Random::scripted({1234}));
    }
    // Keeps the scripted device from reaching tests that run later.
    void TearDown() override { engine::Random::setRandomDeviceSource({}); }

    EndlessModeManager manager_;
};

// Uses a manager of its own, so the order depends on the device value and not on games played
// before. The script stays installed on return; the fixture's TearDown removes it.
std::vector<int> orderWithDeviceValue(uint32_t value)
{
    engine::Random::setRandomDeviceSource(engine::Random::scripted({value}));
    EndlessModeManager manager;
    manager.startFromBegin();
    return manager.getLevelOrder();
}

} // namespace

// Sorted, the order must equal 0 to 24, which proves that no level is missing or repeated. The
// same device value must give the same order and a neighbouring value another one.
TEST_F(EndlessModeManagerTest, EveryGameShufflesAllTwentyFiveLevelsFromTheDeviceSeed)
{
    std::vector<int> identity(EndlessModeManager::kLevelsCount);
    std::iota(identity.begin(), identity.end(), 0);
    const std::vector<int> first = orderWithDeviceValue(1234);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(first, identity);
    EXPECT_EQ(orderWithDeviceValue(1234), first);
    EXPECT_NE(orderWithDeviceValue(1235), first);

    // A second game builds a fresh order of exactly 25, whatever was played before.
    manager_.startFromBegin();
    // Thirty rounds run past the end of the 25 levels, so leftovers of a wrapped game would show
    // in the next order.
    for (int i = 0; i < 30; ++i) {
        manager_.playNextRound();
    }
    engine::Random::setRandomDeviceSource(engine::Random::scripted({99}));
    manager_.startFromBegin();
    EXPECT_EQ(manager_.getLevelOrder().size(), 25u);
    EXPECT_EQ(manager_.getLevelOrder(), orderWithDeviceValue(99));
    EXPECT_EQ(manager_.getRoundIndex(), 0);
    EXPECT_EQ(manager_.getRoundsToGift(), 9);
}

// Later rounds get fewer candidate balls, and from round 20 on also fewer penalty balls, 6 in
// place of 10.
TEST_F(EndlessModeManagerTest, RoundsShrinkTheQueueAndWrapTheOrder)
{
    struct Row {
        int round, candidates, penalties;
    };
    // The rows hold the first and last round of each step: 12 candidates for rounds 0 to 3, 10 up
    // to 7, 8 up to 11, 6 up to 15, 4 up to 19, 3 up to 23, then 2 for good.
    const Row rows[] = {{0, 12, 10}, {3, 12, 10}, {4, 10, 10}, {7, 10, 10}, {8, 8, 10},
                        {11, 8, 10}, {12, 6, 10}, {15, 6, 10}, {16, 4, 10}, {19, 4, 10},
                        {20, 3, 6},  {23, 3, 6},  {24, 2, 6},  {25, 2, 6},  {100, 2, 6}};
    for (const Row& row : rows) {
        EXPECT_EQ(EndlessModeManager::getMaxCandidateBallsCount(row.round), row.candidates) << row.round;
        EXPECT_EQ(EndlessModeManager::getPenaltyBallsCount(row.round), row.penalties) << row.round;
    }
    manager_.startFromBegin();
    std::vector<int> played;
    for (int round = 0; round < 26; ++round) {
        played.push_back(manager_.currentLevelNumber());
        // No advance after the last reading, so 26 levels are read with 25 advances and the
        // manager stops at round 25. That round plays entry 25 - 25 = 0 of the order again.
        if (round < 25) {
            manager_.playNextRound();
        }
    }
    EXPECT_EQ(std::vector<int>(played.begin(), played.begin() + 25), manager_.getLevelOrder());
    EXPECT_EQ(played[25], manager_.getLevelOrder()[0]);
    // The countdown runs on below zero, here to -16, and does not start over after the gift.
    EXPECT_EQ(manager_.getRoundsToGift(), 9 - 25);
}

// A game starts with 3 chances. Five uses bring them to 2, 1, 0, 0, 0 while the used count climbs
// to 5, and a new game resets both.
TEST_F(EndlessModeManagerTest, SaveMeChancesStopAtZeroButEverySaveMeCounts)
{
    manager_.startFromBegin();
    const int expectedChances[] = {2, 1, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        manager_.onSaveMeSuccess();
        EXPECT_EQ(manager_.getSaveMeChances(), expectedChances[i]);
        EXPECT_EQ(manager_.getSaveMeUsedCount(), i + 1);
    }
    manager_.startFromBegin();
    EXPECT_EQ(manager_.getSaveMeChances(), 3);
    EXPECT_EQ(manager_.getSaveMeUsedCount(), 0);
}

// Records are judged by the running total, not by a single round: 1000 stays under the best of
// 1500, then 1000 + 800 = 1800 beats it. The unsubmitted total is already stored after a won
// round, before the game ends.
TEST_F(EndlessModeManagerTest, WonRoundsKeepTheBestAndTheUnsubmittedTotal)
{
    UserDataManager* user = UserDataManager::sharedInstance();
    user->saveEndlessModeBestScore(1500);
    manager_.startFromBegin();
    EXPECT_EQ(manager_.getBestScore(), 1500);
    manager_.onRoundWin(1000, 2);
    EXPECT_FALSE(manager_.isNewRecordOfLastRound());
    EXPECT_EQ(user->getEndlessModeUnsubmitScore(), 1000);
    EXPECT_EQ(user->getEndlessModeBestScore(), 1500);
    manager_.onRoundWin(800, 3);
    EXPECT_TRUE(manager_.isNewRecordOfLastRound());
    EXPECT_EQ(manager_.getBestScore(), 1800);
    EXPECT_EQ(user->getEndlessModeBestScore(), 1800);
    // A round without points leaves the total level with the best just set, and the record flag
    // must survive that.
    manager_.onRoundWin(0, 0);
    EXPECT_TRUE(manager_.isNewRecordOfLastRound());
    EXPECT_EQ(manager_.getTotalScore(), 1800);
    EXPECT_EQ(manager_.getTotalMoons(), 5);
    EXPECT_EQ(manager_.getRoundScore(), 0);
}

// Scores are logged in bands 50000 wide, named by their upper end. A total on the border belongs
// to the next band: 49999 gives 50000, 50000 gives 100000 and 123456 gives 150000.
TEST_F(EndlessModeManagerTest, GameEndLogsTheRoundAndTheUpperEndOfTheScoreBand)
{
    struct Row {
        int rounds, total;
        const char* round;
        const char* score;
    };
    const Row rows[] = {
        {0, 0, "0", "50000"}, {2, 49999, "2", "50000"}, {3, 50000, "3", "100000"}, {7, 123456, "7", "150000"}};
    for (const Row& row : rows) {
        manager_.startFromBegin();
        for (int i = 0; i < row.rounds; ++i) {
            manager_.playNextRound();
        }
        manager_.onRoundWin(row.total, 0);
        // The same uses are made in each row, so counts that stay at 1, 1 and 2 show that
        // startFromBegin clears them.
        manager_.onSaveMeSuccess();
        manager_.onUseLollipopPowerUp();
        manager_.onUseTargetPowerUp();
        manager_.onUseTargetPowerUp();
        manager_.onGameEnd();
        const StatisticsManager::Parameters params = manager_.gameEndEventParameters();
        EXPECT_EQ(params.at("round"), row.round);
        EXPECT_EQ(params.at("score"), row.score);
        EXPECT_EQ(params.at("saveme"), "1");
        EXPECT_EQ(params.at("useLollipop"), "1");
        EXPECT_EQ(params.at("useLaser"), "2");
        EXPECT_EQ(params.at("moon"), "0");
        EXPECT_EQ(manager_.getLastGameTotalScore(), row.total);
    }
}

// A total of 0 is not handed over, so the cleared value stays.
TEST_F(EndlessModeManagerTest, GameEndHandsAPositiveTotalToTheLeague)
{
    UserDataManager* user = UserDataManager::sharedInstance();
    manager_.startFromBegin();
    manager_.onGameEnd();
    EXPECT_EQ(user->getEndlessModeUnsubmitScore(), 0);
    manager_.startFromBegin();
    manager_.onRoundWin(4321, 0);
    // onRoundWin has stored 4321 already; after this reset the value can only come from onGameEnd.
    user->saveEndlessModeUnsubmitScore(0);
    manager_.onGameEnd();
    EXPECT_EQ(user->getEndlessModeUnsubmitScore(), 4321);
}

// With cleared settings the round gift is on offer and the new-record gift is not.
TEST_F(EndlessModeManagerTest, GiftFlagsFollowTheClaimsOfTheLastDay)
{
    UserDataManager* user = UserDataManager::sharedInstance();
    manager_.startFromBegin();
    EXPECT_TRUE(manager_.isRoundsWinRewardActive());
    EXPECT_FALSE(manager_.isNewRecordRewardActive());

    // Claimed just now: neither gift in the next game, even with a best to beat.
    manager_.onGetRoundsWinReward();
    // A best score and a claimed round gift are what the new-record gift otherwise needs, so the
    // claim time stored next is what must switch it off.
    user->saveEndlessModeBestScore(10);
    user->saveEndlessModeNewRecordRewardTime();
    manager_.startFromBegin();
    EXPECT_FALSE(manager_.isRoundsWinRewardActive());
    EXPECT_FALSE(manager_.isNewRecordRewardActive());
}

// The rows fit a draw taken modulo 100, with 0 to 79 giving the laser aim: 199 counts as 99 and
// 279 as 79.
TEST_F(EndlessModeManagerTest, TheGiftIsMostlyALaserAim)
{
    struct Row {
        uint32_t draw;
        PowerUpType type;
    };
    const Row rows[] = {{0, PowerUpTypeLaserAim},
                        {79, PowerUpTypeLaserAim},
                        {80, PowerUpTypeVortelWind},
                        {199, PowerUpTypeVortelWind},
                        {279, PowerUpTypeLaserAim}};
    for (const Row& row : rows) {
        // The gift draws from the system random source, not from the device source that SetUp
        // scripts.
        engine::Random::setSystemRandomSource(engine::Random::scripted({row.draw}));
        EXPECT_EQ(manager_.getGiftBoxPowerUpType(), row.type) << row.draw;
    }
    engine::Random::setSystemRandomSource({});
}

// A call from another thread must only queue its change. The best score stays 900 after the join
// and changes when the main thread drains the queue.
TEST_F(EndlessModeManagerTest, ANewLeagueFromTheNetworkThreadTakesEffectOnTheRenderingThread)
{
    UserDataManager::sharedInstance()->saveEndlessModeBestScore(900);
    manager_.startFromBegin();
    ASSERT_EQ(manager_.getBestScore(), 900);
    std::thread network([this] { manager_.onNewLeagueStart(-5); });
    network.join();
    EXPECT_EQ(manager_.getBestScore(), 900);
    engine::Director::sharedDirector()->getMainThreadQueue()->drain();
    // The league sent -5, and a negative best is taken as 0.
    EXPECT_EQ(manager_.getBestScore(), 0);
    std::thread again([this] { manager_.onNewLeagueStart(777); });
    again.join();
    // An ordinary frame must drain the queue as well, without an explicit call.
    engine::Director::sharedDirector()->stepFrame(1.0f / 60.0f);
    EXPECT_EQ(manager_.getBestScore(), 777);
    EXPECT_EQ(UserDataManager::sharedInstance()->getEndlessModeBestScore(), 777);
}

// The round's sizes reach the level manager of the room when the play scene loads the round.
class EndlessRoundLoadingTest : public PlaySceneFixture {};

// The 21 advances lead to round 21, in the step with 3 candidates and 6 penalty balls. The shared
// manager is used because the play scene takes its round from it.
TEST_F(EndlessRoundLoadingTest, TheRoundSizesReplaceTheLevelRecordsCounts)
{
    EndlessModeManager* manager = GameManager::sharedInstance()->getEndlessModeManager();
    engine::Random::setRandomDeviceSource(engine::Random::scripted({5}));
    manager->startFromBegin();
    engine::Random::setRandomDeviceSource({});
    for (int i = 0; i < 21; ++i) {
        manager->playNextRound();
    }
    startScene(GameManager::GameModeEndless, -1);
    LevelManager* levels = room()->getLevelManager();
    EXPECT_EQ(levels->getMaxCandidateShootBallsCount(), 3);
    EXPECT_EQ(levels->getPenaltyBallsCount(), 6);
}
