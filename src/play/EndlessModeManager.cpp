/*
 * Keeps the scores, counters and level order of an endless game and decides queue sizes and gifts.
 * startFromBegin resets the running state and must come first; playNextRound then moves the index
 * that loadLevelData reads, onRoundWin adds up scores, and onGameEnd submits and logs the result.
 * The reward flags are read from the user data at the start and hold until the next start. Best
 * scores are written back as soon as they change.
 */
#include "src/play/EndlessModeManager.h"

#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/league/LeaderboardManager.h"
#include "src/play/VortelGameDirector.h"
#include "src/playfield/LevelManager.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>

namespace {

struct RoundSizes {
    int firstRound;
    int candidates;
    int penalties;
};

// Rounds from `firstRound` on, until the next row.
constexpr RoundSizes kRoundSizes[] = {{0, 12, 10}, {4, 10, 10}, {8, 8, 10}, {12, 6, 10},
                                      {16, 4, 10}, {20, 3, 6},  {24, 2, 6}};

// The last row that has begun wins, so the rows must stay in ascending order. Round 9 passes 0, 4
// and 8 and gets 8 candidates and 10 penalties; rounds after 24 keep 2 and 6, and a negative round
// gets the first row.
const RoundSizes& sizesOfRound(int round)
{
    const RoundSizes* found = &kRoundSizes[0];
    for (const RoundSizes& row : kRoundSizes) {
        if (round >= row.firstRound) {
            found = &row;
        }
    }
    return *found;
}

// The logged score is the upper end of its band: 73400 / 50000 is 1, which gives 100000. A score
// of 0 logs 50000, and exactly 50000 logs 100000.
constexpr int kScoreBand = 50000;

} // namespace

EndlessModeManager::EndlessModeManager() = default;

void EndlessModeManager::startFromBegin()
{
    UserDataManager* user = UserDataManager::sharedInstance();
    bestScore_ = user->getEndlessModeBestScore();
    const bool roundGiftClaimedOnce = user->hasGetEndlessModeRoundsWinReward();
    // Until the rounds gift has been claimed once it is active in every game; after that the
    // reward period decides.
    isRoundsWinRewardActive_ = !roundGiftClaimedOnce || user->isEndlessModeRoundsWinRewardActive(kRewardPeriodSeconds);
    isNewRecordRewardActive_ = false;
    isNewRecordReached_ = false;
    saveMeChances_ = kSaveMeChances;
    // Without an earlier best any score would be a record, so the record gift needs one, and a
    // rounds gift claimed before.
    if (bestScore_ >= 1 && roundGiftClaimedOnce) {
        isNewRecordRewardActive_ = user->isEndlessModeNewRecordRewardActive(kRewardPeriodSeconds);
    }
    roundScore_ = 0;
    roundMoons_ = 0;
    totalScore_ = 0;
    buildLevelOrder();
    roundIndex_ = 0;
    saveMeUsedCount_ = 0;
    lastGameTotalScore_ = 0;
    lollipopUsedCount_ = 0;
    targetUsedCount_ = 0;
    totalMoons_ = 0;
    lastGameRounds_ = 0;
    roundsToGift_ = kRoundsToGift;
}

// Shuffles from the front: place i swaps with a random place from i to the end, so each level
// stays in the order exactly once. With 25 levels, i = 0 draws 0 to 24 and i = 23 draws 0 or 1;
// the last place needs no draw.
void EndlessModeManager::buildLevelOrder()
{
    levelOrder_.clear();
    for (int i = 0; i < kLevelsCount; ++i) {
        levelOrder_.push_back(i);
    }
    std::mt19937 twister(engine::Random::shuffleSeed());
    const int count = static_cast<int>(levelOrder_.size());
    for (int i = 0; i + 1 < count; ++i) {
        const int d = std::uniform_int_distribution<int>(0, count - 1 - i)(twister);
        if (d != 0) {
            std::swap(levelOrder_[i], levelOrder_[i + d]);
        }
    }
}

// Both change together, so after a start their sum stays kRoundsToGift: at index 3, 6 rounds are
// left.
void EndlessModeManager::playNextRound()
{
    ++roundIndex_;
    --roundsToGift_;
}

int EndlessModeManager::currentLevelNumber() const
{
    if (levelOrder_.empty()) {
        return 0;
    }
    const int count = static_cast<int>(levelOrder_.size());
    // The order repeats after its last level, so with 25 levels round 27 plays entry 2. Adding
    // count keeps a negative index in range: -1 gives entry 24.
    return levelOrder_[((roundIndex_ % count) + count) % count];
}

bool EndlessModeManager::loadLevelData(VortelGameDirector* director) const
{
    // If loading fails, the queue sizes stay as they were and the caller gets false.
    if (!director->loadEndlessModeLevelData(currentLevelNumber())) {
        return false;
    }
    updateCandidateAndPenaltyBallsCount(director);
    return true;
}

int EndlessModeManager::getMaxCandidateBallsCount(int round)
{
    return sizesOfRound(round).candidates;
}

int EndlessModeManager::getPenaltyBallsCount(int round)
{
    return sizesOfRound(round).penalties;
}

void EndlessModeManager::updateCandidateAndPenaltyBallsCount(VortelGameDirector* director) const
{
    LevelManager* levels = director->getRoom()->getLevelManager();
    levels->setMaxCandidateShootBallsCont(getMaxCandidateBallsCount(roundIndex_));
    levels->setPenaltyBallsCont(getPenaltyBallsCount(roundIndex_));
}

void EndlessModeManager::resetRoundScore()
{
    roundScore_ = 0;
    roundMoons_ = 0;
}

void EndlessModeManager::onRoundWin(int roundScore, int moons)
{
    UserDataManager* user = UserDataManager::sharedInstance();
    roundScore_ = roundScore;
    roundMoons_ = moons;
    totalScore_ += roundScore;
    // Only a higher total counts, not an equal one: with a best of 5000, a total of 4000 plus a
    // round of 1500 sets 5500. The record flag then stays set until the next start.
    if (totalScore_ > bestScore_) {
        bestScore_ = totalScore_;
        isNewRecordReached_ = true;
        user->saveEndlessModeBestScore(bestScore_);
    }
    totalMoons_ += moons;
    user->saveEndlessModeUnsubmitScore(totalScore_);
}

void EndlessModeManager::onGameEnd()
{
    // A game without points is not submitted, but it is still logged below.
    if (totalScore_ >= 1) {
        LeaderboardManager::sharedInstance()->submitScoreToServer(totalScore_);
    }
    // The event parameters read these two copies, so they must be set before the event is built.
    lastGameTotalScore_ = totalScore_;
    lastGameRounds_ = roundIndex_;
    StatisticsManager::sharedInstance()->onEndlessModeGameEnd(gameEndEventParameters());
}

StatisticsManager::Parameters EndlessModeManager::gameEndEventParameters() const
{
    return {
        {"moon", std::to_string(totalMoons_)},
        {"round", std::to_string(lastGameRounds_)},
        {"saveme", std::to_string(saveMeUsedCount_)},
        {"useLollipop", std::to_string(lollipopUsedCount_)},
        {"useLaser", std::to_string(targetUsedCount_)},
        {"score", std::to_string(lastGameTotalScore_ / kScoreBand * kScoreBand + kScoreBand)},
    };
}

void EndlessModeManager::onGetRoundsWinReward()
{
    UserDataManager* user = UserDataManager::sharedInstance();
    user->saveEndlessModeRoundsWinRewardTime();
    user->setHasGetEndlessModeRoundsWinReward();
    StatisticsManager::sharedInstance()->onGetEndlessModeRoundsGift();
}

void EndlessModeManager::onSaveMeSuccess()
{
    // Chances stop at 0, while the used count rises with each call.
    saveMeChances_ = std::max(0, saveMeChances_ - 1);
    ++saveMeUsedCount_;
}

void EndlessModeManager::onUseLollipopPowerUp()
{
    ++lollipopUsedCount_;
}

void EndlessModeManager::onUseTargetPowerUp()
{
    ++targetUsedCount_;
}

void EndlessModeManager::onNewLeagueStart(int score)
{
    // The league client calls from its network thread; bestScore_ belongs to the rendering thread.
    engine::Director::sharedDirector()->getMainThreadQueue()->post([this, score] {
        // Unlike a won round, this can lower the best score; a negative score becomes 0.
        bestScore_ = std::max(0, score);
        UserDataManager::sharedInstance()->saveEndlessModeBestScore(bestScore_);
    });
}

PowerUpType EndlessModeManager::getGiftBoxPowerUpType() const
{
    // Remainders below 80 give the laser aim, 80 to 99 the wind. Each call draws anew, so a caller
    // must keep the result to show and give the same gift.
    return engine::Random::systemRandom() % 100 < 80 ? PowerUpTypeLaserAim : PowerUpTypeVortelWind;
}
