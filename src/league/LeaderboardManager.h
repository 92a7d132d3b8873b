#pragma once

// The league client: the player's league standing and score submissions.
class LeaderboardManager {
public:
    static LeaderboardManager* sharedInstance();

    // Keeps a score of at least 1 as unsubmitted until the league server has taken it.
    void submitScoreToServer(int score);
    // Asks the league for the player's standing; no league server is reached yet.
    void updatePlayerInfoFromServer() {}

private:
    LeaderboardManager() = default;
};
