/*
 * Decides which levels, worlds and modes are open and when ads or the rating dialog may appear. A
 * table built in the constructor gives each world its last level and the stars needed to leave it;
 * firstWorldAboveStars() searches it, and most world rules build on that answer. Stars and
 * progress are read from UserDataManager at each question, so no result goes stale. Completing a
 * level is the one step here that writes progress back.
 */
#include "src/app/GameManager.h"

#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"

#include <iterator>

namespace {

constexpr int kLevelsPerWorld = 11;
constexpr int kMinutesBeforeAds = 10;
// Level indices count from 0, so this is the 31st level, the ninth of the third world.
constexpr int kEndlessUnlockLevelIndex = 30;

// Taken as designed: world 12's threshold is only 4 above world 11's.
const int kStarsToUnlockNextWorld[] = {23,  50,  86,  121, 152, 183, 214, 245, 276, 307, 338, 369,
                                       373, 416, 450, 481, 512, 543, 574, 605, 636, 667, 698, 729,
                                       760, 791, 822, 853, 884, 915, 946, 977, 1008, 1039, 1070, 1101};

} // namespace

GameManager* GameManager::sharedInstance()
{
    // Built once, on first use, and never deleted. That matters because the lambda given to
    // StatisticsManager keeps the bare pointer and reads the current game mode through it.
    static GameManager* instance = [] {
        auto* manager = new GameManager(*UserDataManager::sharedInstance(), *StatisticsManager::sharedInstance());
        StatisticsManager::sharedInstance()->setGameModeSource([manager] { return manager->gameMode_; });
        return manager;
    }();
    return instance;
}

GameManager::GameManager(UserDataManager& userData, StatisticsManager& statistics)
    : userData_(&userData), statistics_(&statistics)
{
    initializeGameWorldInfo();
}

void GameManager::initializeGameWorldInfo()
{
    for (int world = 0; world < static_cast<int>(std::size(kStarsToUnlockNextWorld)); ++world) {
        // World 0 ends at level 10, world 1 at 21, and the last of the 36 worlds at 395, which
        // makes 396 levels.
        worldInfos_.push_back(GameWorldInfo{world * kLevelsPerWorld + kLevelsPerWorld - 1, kStarsToUnlockNextWorld[world]});
    }
    totalLevelsCount_ = kLevelsPerWorld * static_cast<int>(worldInfos_.size());
}

// Finds the world the player's stars have reached, counting from 0. It relies on the thresholds
// rising through the table. With 60 stars, 23 and 50 are met and 86 is not, so the answer is 2;
// exactly 23 stars already give 1. Returns -1 when every threshold is met, from 1101 stars on, or
// the table is empty.
int GameManager::firstWorldAboveStars() const
{
    const int stars = userData_->getStarsCount();
    for (size_t world = 0; world < worldInfos_.size(); ++world) {
        if (worldInfos_[world].starsToUnlockNextWorld > stars) {
            return static_cast<int>(world);
        }
    }
    return -1;
}

// A level has to pass two gates: progress must have reached it, and the stars must have opened its
// world. With level 11 next and only 20 stars, the first gate passes, but world 0 ends at 10, so
// 11 stays locked.
bool GameManager::isLevelLocked(int level) const
{
    if (level > userData_->getLastUnlockedLevelIndex()) {
        return true;
    }
    if (worldInfos_.empty()) {
        return level > 0;
    }
    const int world = firstWorldAboveStars();
    // With every threshold met, the last world sets the limit, so the star gate lets all levels
    // through.
    const GameWorldInfo& open = worldInfos_[world < 0 ? worldInfos_.size() - 1 : static_cast<size_t>(world)];
    return level > open.lastLevelIndex;
}

int GameManager::getLastUnlockedWorldIndex() const
{
    const int world = firstWorldAboveStars();
    return world < 0 ? getTotalWorldCount() - 1 : world;
}

int GameManager::getUnlockNextWorldNeedStarsCount() const
{
    // An empty table has no entry to index below, so it is answered first.
    if (worldInfos_.empty()) {
        return 0;
    }
    return worldInfos_[static_cast<size_t>(getLastUnlockedWorldIndex())].starsToUnlockNextWorld;
}

bool GameManager::isAllWorldUnlocked() const
{
    const int world = firstWorldAboveStars();
    // The last world's threshold opens nothing further, so reaching that world is enough: 1070
    // stars, not 1101.
    return world < 0 || world == getTotalWorldCount() - 1;
}

void GameManager::onCurrentLevelCompleted()
{
    const int lastUnlocked = userData_->getLastUnlockedLevelIndex();
    // Only finishing the newest level moves progress on; replaying an earlier one changes nothing.
    if (currentLevelIndex_ == lastUnlocked) {
        userData_->saveLastUnlockedLevelIndex(lastUnlocked + 1);
    }
}

// True when the player has finished a world but lacks the stars for the next. With progress at
// level 11 and 20 stars, world 0 still wants 23 and ends at 10, so 11 matches; at 23 stars it no
// longer does.
bool GameManager::isNextUnlockedWorldFirstLevel(int level) const
{
    if (level != userData_->getLastUnlockedLevelIndex()) {
        return false;
    }
    const int stars = userData_->getStarsCount();
    for (const GameWorldInfo& world : worldInfos_) {
        if (world.starsToUnlockNextWorld > stars && level == world.lastLevelIndex + 1) {
            return true;
        }
    }
    return false;
}

bool GameManager::isCurrentWorldLevelsPassedButStarsNotEnough() const
{
    return isNextUnlockedWorldFirstLevel(userData_->getLastUnlockedLevelIndex());
}

int GameManager::getNextUnlockedWorldFirstLevelIndex() const
{
    return isCurrentWorldLevelsPassedButStarsNotEnough() ? userData_->getLastUnlockedLevelIndex() : -1;
}

bool GameManager::isEndlessModeUnlocked() const
{
    return userData_->isVortelWindUnlocked() && userData_->isLaserAimUnlocked() &&
        userData_->getLastUnlockedLevelIndex() >= kEndlessUnlockLevelIndex;
}

bool GameManager::shouldShowEndlessUnlockMessage() const
{
    // Repeats the conditions of isEndlessModeUnlocked() and adds that the message has not been
    // shown; a change to the unlock rule has to be made in both.
    return userData_->getLastUnlockedLevelIndex() >= kEndlessUnlockLevelIndex && userData_->isVortelWindUnlocked() &&
        userData_->isLaserAimUnlocked() && !userData_->hasShownEndlessModeUnlockMessage();
}

bool GameManager::shouldShowBannerAds() const
{
    // Banners depend on being allowed and on the room having space, interstitials on the time
    // since the last one. Both wait for ten played minutes and end once ads are removed.
    return bannersAllowed_ && roomHasBannerSpace_ && !userData_->isAdsRemoved() &&
        userData_->getUserTotalPlayedMinutes() >= kMinutesBeforeAds;
}

bool GameManager::shouldShowInterstitialAds() const
{
    return !userData_->isAdsRemoved() && userData_->hasLongEnoughSinceLastShowInterstitialAds() &&
        userData_->getUserTotalPlayedMinutes() >= kMinutesBeforeAds;
}

bool GameManager::shouldShowRequestRatingDialogWhenGameWin() const
{
    // Played minutes come from StatisticsManager here, while the ad rules above ask
    // UserDataManager.
    return lastClassicWinHadThreeStars_ && !userData_->hasUserRatedCurrentVersion() &&
        statistics_->totalPlayedMinutes_ >= kMinutesBeforeAds && userData_->hasLongEnoughSinceLastRequestRating();
}
