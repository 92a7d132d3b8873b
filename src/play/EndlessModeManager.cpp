#include "src/play/EndlessModeManager.h"

#include "src/foundation/UserDataManager.h"
#include "src/play/VortelGameDirector.h"

#include <algorithm>

EndlessModeManager::EndlessModeManager() = default;

void EndlessModeManager::startFromBegin()
{
    saveMeChances_ = 3;
    roundIndex_ = 0;
    roundsToGift_ = 9;
}

void EndlessModeManager::playNextRound()
{
    ++roundIndex_;
    --roundsToGift_;
}

void EndlessModeManager::onNewLeagueStart(int score)
{
    bestScore_ = std::max(0, score);
    UserDataManager::sharedInstance()->saveEndlessModeBestScore(bestScore_);
}

void EndlessModeManager::loadLevelData(VortelGameDirector* director) const
{
    director->loadEndlessModeLevelData(roundIndex_);
}

void EndlessModeManager::onSaveMeSuccess()
{
    --saveMeChances_;
}
