#pragma once

#include "src/foundation/PowerUpType.h"
#include "src/foundation/StatisticsManager.h"

#include <vector>

class VortelGameDirector;

// The rules and running state of an endless game: the shuffled level order, the queue sizes of
// each round, save-me chances, the two gifts, the scores and the league submission. Draws
// nothing. Lives as long as GameManager, which owns it.
class EndlessModeManager {
public:
    static constexpr int kLevelsCount = 25;
    static constexpr int kSaveMeChances = 3;
    static constexpr int kRoundsToGift = 9;
    static constexpr int kRewardPeriodSeconds = 86400;

    EndlessModeManager();

    void startFromBegin();
    void playNextRound();
    // Loads the level of the current round and sets its queue sizes.
    bool loadLevelData(VortelGameDirector* director) const;
    void onRoundWin(int roundScore, int moons);
    // Submits the total to the league and logs the game.
    void onGameEnd();
    // The "EndlessFail" event's parameters for the game that ended last.
    StatisticsManager::Parameters gameEndEventParameters() const;
    void onGetRoundsWinReward();
    void onSaveMeSuccess();
    void onUseLollipopPowerUp();
    void onUseTargetPowerUp();
    // Safe from any thread: the new best is taken over on the rendering thread at the start of
    // the next frame.
    void onNewLeagueStart(int score);

    PowerUpType getGiftBoxPowerUpType() const;
    bool isNewRecordOfLastRound() const { return isNewRecordReached_; }
    static int getMaxCandidateBallsCount(int round);
    static int getPenaltyBallsCount(int round);
    void updateCandidateAndPenaltyBallsCount(VortelGameDirector* director) const;
    void resetRoundScore();
    // The level of the current round in the endless pack.
    int currentLevelNumber() const;
    const std::vector<int>& getLevelOrder() const { return levelOrder_; }

    // The running game, as the play and endless directors, the dialogs and the tests read it.
    int getRoundIndex() const { return roundIndex_; }
    int getSaveMeChances() const { return saveMeChances_; }
    int getSaveMeUsedCount() const { return saveMeUsedCount_; }
    int getRoundScore() const { return roundScore_; }
    int getTotalScore() const { return totalScore_; }
    int getTotalMoons() const { return totalMoons_; }
    int getBestScore() const { return bestScore_; }
    int getRoundsToGift() const { return roundsToGift_; }
    bool isRoundsWinRewardActive() const { return isRoundsWinRewardActive_; }
    bool isNewRecordRewardActive() const { return isNewRecordRewardActive_; }
    // The round and total of the game that ended last.
    int getLastGameRounds() const { return lastGameRounds_; }
    int getLastGameTotalScore() const { return lastGameTotalScore_; }

private:
    void buildLevelOrder();

    int totalMoons_ = 0;
    int lastGameRounds_ = 0;
    int saveMeUsedCount_ = 0;
    int lastGameTotalScore_ = 0;
    int lollipopUsedCount_ = 0;
    int targetUsedCount_ = 0;
    int roundIndex_ = 0;
    std::vector<int> levelOrder_;
    int roundScore_ = 0;
    int roundMoons_ = 0;
    int totalScore_ = 0;
    int bestScore_ = 0;
    int roundsToGift_ = 0;
    bool isRoundsWinRewardActive_ = false;
    bool isNewRecordRewardActive_ = false;
    bool isNewRecordReached_ = false;
    int saveMeChances_ = kSaveMeChances;
};
