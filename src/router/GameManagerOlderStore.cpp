// GameManager's operations of an older store, its mini game and coin-priced levels. Nothing in
// the game calls them; they keep their answers for the screens that were built around them.
#include "src/router/GameManager.h"

#include "src/router/GameServices.h"

#include <iterator>

void GameManager::startPlayMiniGame()
{
    services().stopBannerAdsForMiniGame();
}

void GameManager::getGameStoreBubblesPackInfo(int pack, int& coins, int& fireBalls, int& bumpers) const
{
    struct PackInfo {
        int coins, fireBalls, bumpers;
    };
    // Packs 1 to 12; pack 1's coins are the video reward's.
    static const PackInfo kPacks[] = {
        {0, 0, 0},  {600, 0, 0}, {0, 12, 0},     {0, 0, 6},       {500, 10, 5},      {2000, 0, 0},
        {0, 40, 0}, {0, 0, 20},  {2500, 50, 25}, {5800, 120, 60}, {18800, 280, 180}, {28888, 588, 288},
    };
    coins = 0;
    fireBalls = 0;
    bumpers = 0;
    if (pack < 1 || pack > static_cast<int>(std::size(kPacks))) {
        return;
    }
    const PackInfo& info = kPacks[pack - 1];
    coins = pack == 1 ? getFreeCoinsCountWhenUserWatchedAdsVideo() : info.coins;
    fireBalls = info.fireBalls;
    bumpers = info.bumpers;
}

int GameManager::getBubblesPackIAPPrice(int pack) const
{
    if (pack >= 5 && pack <= 8) {
        return 2;
    }
    switch (pack) {
    case 9:
        return 4;
    case 10:
        return 6;
    case 11:
        return 12;
    default:
        return 1;
    }
}

int GameManager::getFreeCoinsCountWhenUserWatchedAdsVideo() const
{
    return services().getFreeCoinsCountWhenUserWatchedAdsVideo();
}

int GameManager::getFreeCoinsCountWhenUserRated() const
{
    return services().getFreeCoinsCountWhenUserRated();
}

int GameManager::getCoinsCountForRecovery() const
{
    return services().getNeedCoinsCountWhenRecovery();
}

bool GameManager::isRecoveryAllowedWhenLevelFailed() const
{
    return services().isRecoveryAllowedWhenLevelFailed();
}

bool GameManager::shouldShowRateButtonOnStoreCell(int cellType) const
{
    return cellType == 2 && services().shouldShowRateForFreeCoinsButtonOnStore();
}

int GameManager::getNeedCoinsCountForLevel(int level) const
{
    const int step = level / 18;
    return step < 9 ? 5 * step + 5 : 50;
}

void GameManager::gotoGameStoreScene()
{
    // Straight on: neither a rating request nor an ad goes in between.
    setTransition(GameModeNone, SceneTypeGameStore, SceneTypeNoScene);
    fadeToTransitionScene();
}

void GameManager::setMaybeShouldShowUsageTipForLevelSelectionScene()
{
    if (!services().hasShownLevelSelectionUsageTip()) {
        shouldShowLevelSelectionUsageTip_ = true;
    }
}

void GameManager::onGameWin()
{
    gameWon_ = true;
    gameLost_ = false;
}

void GameManager::onGameLose()
{
    gameLost_ = true;
    gameWon_ = false;
}
