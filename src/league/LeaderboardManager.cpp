#include "src/league/LeaderboardManager.h"

#include "src/foundation/UserDataManager.h"

LeaderboardManager* LeaderboardManager::sharedInstance()
{
    static LeaderboardManager* instance = new LeaderboardManager();
    return instance;
}

void LeaderboardManager::submitScoreToServer(int score)
{
    if (score < 1)
        return;
    UserDataManager::sharedInstance()->saveEndlessModeUnsubmitScore(score);
}
