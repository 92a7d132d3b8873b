#pragma once

#include "src/app/GameWorldInfo.h"

#include <vector>

class StatisticsManager;
class UserDataManager;

// The scene router and the progress rules: which levels and worlds are open, when power-ups
// and endless mode unlock, and when a banner, an interstitial or a rating request may show.
class GameManager {
public:
    enum GameMode { GameModeNone = 0, GameModeClassic = 1, GameModeEndless = 2, GameModeFortuneWheel = 5 };

    static GameManager* sharedInstance();
    // Tests make their own over their own settings and statistics.
    GameManager(UserDataManager& userData, StatisticsManager& statistics);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    void initializeGameWorldInfo();
    int getTotalWorldCount() const { return static_cast<int>(worldInfos_.size()); }
    int getTotalLevelsCount() const { return totalLevelsCount_; }
    const std::vector<GameWorldInfo>& getWorldInfos() const { return worldInfos_; }

    bool isLevelLocked(int level) const;
    // The first world whose threshold is above the stars; the last world when none is.
    int getLastUnlockedWorldIndex() const;
    int getUnlockNextWorldNeedStarsCount() const;
    bool isAllWorldUnlocked() const;
    // On a classic win: the level after the last unlocked one opens.
    void onCurrentLevelCompleted();
    bool isNextUnlockedWorldFirstLevel(int level) const;
    bool isCurrentWorldLevelsPassedButStarsNotEnough() const;
    int getNextUnlockedWorldFirstLevelIndex() const;

    bool isEndlessModeUnlocked() const;
    bool shouldShowEndlessUnlockMessage() const;
    bool shouldShowBannerAds() const;
    // The interstitial rule without the ready ad, which the router asks the ad manager for.
    bool shouldShowInterstitialAds() const;
    // The rating-scene rule of the hand-over step.
    bool shouldShowRequestRatingDialogWhenGameWin() const;

    int gameMode_ = GameModeNone;
    // 0-based classic level; -1 in endless mode.
    int currentLevelIndex_ = 0;
    bool lastClassicWinHadThreeStars_ = false;
    bool roomHasBannerSpace_ = false;

private:
    // Index of the first world whose threshold is above the stars, or -1.
    int firstWorldAboveStars() const;

    UserDataManager* userData_;
    StatisticsManager* statistics_;
    std::vector<GameWorldInfo> worldInfos_;
    int totalLevelsCount_ = 0;
    bool bannersAllowed_ = true;
};
