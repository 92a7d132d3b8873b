#pragma once

#include <atomic>

class VortelGameDirector;

// The endless game's rounds and chances. Lives as long as GameManager, which owns it.
class EndlessModeManager {
public:
    EndlessModeManager();

    // A new game: round 0 and three save-me chances.
    void startFromBegin();
    void playNextRound();
    // Has the director load the level of the current round.
    void loadLevelData(VortelGameDirector* director) const;
    // A Play On spends one save-me chance.
    void onSaveMeSuccess();
    // Called by the league client on its network thread.
    void onNewLeagueStart(int score);

    int roundIndex_ = 0;
    int saveMeChances_ = 3;
    int roundsToGift_ = 0;
    std::atomic<int> bestScore_{0};
};
