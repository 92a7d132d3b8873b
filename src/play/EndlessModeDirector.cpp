#include "src/play/EndlessModeDirector.h"

#include "src/app/GameManager.h"

EndlessModeDirector::EndlessModeDirector(VortelGameDirector* director) : director_(director) {}

void EndlessModeDirector::onGameWin()
{
    GameManager::sharedInstance()->playEndlessModeNextRound();
}

void EndlessModeDirector::onGameEnd()
{
    GameManager::sharedInstance()->backToMainMenuFromEndlessModeScene();
}

void EndlessModeDirector::onBackButtonClicked()
{
    GameManager::sharedInstance()->backToMainMenuFromEndlessModeScene();
}
