/*
 * Checks how stored progress, meaning a star total and a last unlocked level index, decides which
 * worlds, levels and modes are open, and how played time holds back ads and the rating dialog.
 * Each test gets a new set of managers from the fixture, writes progress straight into the user
 * data and then queries the game manager. The game manager is built before that progress is
 * written, so the tests rely on its queries seeing later writes. Levels and worlds are numbered
 * from 0, with 11 levels to a world.
 */
#include "foundation/SettingsTestFixture.h"

#include "src/router/GameManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "support/PlayedMinutes.h"

#include <memory>

namespace {

class GameManagerProgressTest : public SettingsTestFixture {
protected:
    void SetUp() override
    {
        SettingsTestFixture::SetUp();
        userData_ = std::make_unique<UserDataManager>();
        // The callback discards whatever the statistics report, so nothing in these tests depends
        // on reported events.
        statistics_ = std::make_unique<StatisticsManager>(
            *userData_, [](const std::string&, const StatisticsManager::Parameters*) {});
        game_ = std::make_unique<GameManager>(*userData_, *statistics_);
    }

    void setProgress(int stars, int lastUnlocked)
    {
        // Writing the total directly allows any pairing with the unlocked level, even one that
        // play would not produce.
        userData_->saveEncryptedIntValue(stars, "CFGStarCount");
        userData_->saveLastUnlockedLevelIndex(lastUnlocked);
    }

    // Declaration order matters: members are destroyed in reverse, so the game manager goes before
    // the two managers it was given.
    std::unique_ptr<UserDataManager> userData_;
    std::unique_ptr<StatisticsManager> statistics_;
    std::unique_ptr<GameManager> game_;
};

} // namespace

TEST_F(GameManagerProgressTest, WorldTable)
{
    // Fatal on mismatch, because the indexing up to 35 below would run past a shorter table.
    ASSERT_EQ(game_->getTotalWorldCount(), 36);
    EXPECT_EQ(game_->getTotalLevelsCount(), 396);
    const auto& worlds = game_->getWorldInfos();
    EXPECT_EQ(worlds[0].lastLevelIndex, 10);
    EXPECT_EQ(worlds[0].starsToUnlockNextWorld, 23);
    EXPECT_EQ(worlds[12].starsToUnlockNextWorld, 373);
    EXPECT_EQ(worlds[35].lastLevelIndex, 395);
    // The last world has a threshold too, though no world follows it.
    EXPECT_EQ(worlds[35].starsToUnlockNextWorld, 1101);
    // Starting from 10, 35 steps of 11 levels reach the 395 checked above.
    for (size_t i = 1; i < worlds.size(); ++i) {
        EXPECT_EQ(worlds[i].lastLevelIndex, worlds[i - 1].lastLevelIndex + 11);
        EXPECT_GT(worlds[i].starsToUnlockNextWorld, worlds[i - 1].starsToUnlockNextWorld);
    }
}

TEST_F(GameManagerProgressTest, ASmallerWorldTableKeepsTheFirstWorldsAndTheirRules)
{
    struct Case {
        int asked, worlds;
    };
    // Requests below 1 become 1 and those above 36 become 36. Asking for 36 after the table shrank
    // to 1 also shows that shrinking loses no worlds.
    for (const Case& c : {Case{3, 3}, Case{0, 1}, Case{-2, 1}, Case{36, 36}, Case{99, 36}}) {
        game_->setWorldCount(c.asked);
        ASSERT_EQ(game_->getTotalWorldCount(), c.worlds) << c.asked;
        EXPECT_EQ(game_->getTotalLevelsCount(), 11 * c.worlds) << c.asked;
        EXPECT_EQ(game_->getWorldInfos().back().lastLevelIndex, 11 * c.worlds - 1) << c.asked;
    }
    game_->setWorldCount(3);
    EXPECT_EQ(game_->getWorldInfos()[2].starsToUnlockNextWorld, 86);
    // With every star of the three, the last world is the last unlocked one and all are open.
    setProgress(1101, 32);
    EXPECT_EQ(game_->getLastUnlockedWorldIndex(), 2);
    EXPECT_TRUE(game_->isAllWorldUnlocked());
}

TEST_F(GameManagerProgressTest, LevelsOpenByLastUnlockedLevelAndStars)
{
    struct Case {
        int stars, lastUnlocked, level;
        bool locked;
    };
    // A level needs both conditions. Level 11 starts world 1, so 22 stars keep it locked and 23
    // open it; level 31 stays locked with 50 stars because it lies past the last unlocked level,
    // 30.
    const Case cases[] = {
        {22, 30, 10, false}, {22, 30, 11, true},      {23, 30, 11, false},     {23, 30, 22, true}, {50, 30, 22, false},
        {50, 30, 31, true},  {1101, 395, 395, false}, {1100, 395, 395, false}, {0, 0, 0, false},   {0, 0, 1, true},
    };
    for (const Case& c : cases) {
        setProgress(c.stars, c.lastUnlocked);
        EXPECT_EQ(game_->isLevelLocked(c.level), c.locked) << c.stars << " stars, level " << c.level;
    }
}

TEST_F(GameManagerProgressTest, WorldUnlockQueries)
{
    struct Case {
        int stars, lastUnlockedWorld, needStars;
        bool allUnlocked;
    };
    const Case cases[] = {
        {0, 0, 23, false}, {23, 1, 50, false}, {372, 12, 373, false}, {1100, 35, 1101, true}, {1101, 35, 1101, true}};
    for (const Case& c : cases) {
        // The unlocked level stays at 0, so these answers follow from stars alone: 372 is one
        // short of 373 and leaves world 12 as the last open one.
        setProgress(c.stars, 0);
        EXPECT_EQ(game_->getLastUnlockedWorldIndex(), c.lastUnlockedWorld) << c.stars;
        EXPECT_EQ(game_->getUnlockNextWorldNeedStarsCount(), c.needStars) << c.stars;
        EXPECT_EQ(game_->isAllWorldUnlocked(), c.allUnlocked) << c.stars;
    }
    // Level 11 opens world 1, which 22 stars do not reach.
    setProgress(22, 11);
    EXPECT_TRUE(game_->isCurrentWorldLevelsPassedButStarsNotEnough());
    EXPECT_EQ(game_->getNextUnlockedWorldFirstLevelIndex(), 11);
    setProgress(23, 11);
    // With 23 stars world 1 is already open, so no world is waiting for stars and the result is
    // -1.
    EXPECT_EQ(game_->getNextUnlockedWorldFirstLevelIndex(), -1);
}

TEST_F(GameManagerProgressTest, CompletingALevelOpensTheNextOnlyFromTheFrontier)
{
    setProgress(0, 5);
    // Replaying a level behind the frontier must leave the stored index at 5; only completing
    // level 5 itself moves it to 6.
    game_->setCurrentLevelIndex(3);
    game_->onCurrentLevelCompleted();
    EXPECT_EQ(userData_->getLastUnlockedLevelIndex(), 5);
    game_->setCurrentLevelIndex(5);
    game_->onCurrentLevelCompleted();
    EXPECT_EQ(userData_->getLastUnlockedLevelIndex(), 6);
}

TEST_F(GameManagerProgressTest, EndlessModeUnlock)
{
    struct Case {
        int stars, lastUnlocked;
        bool unlocked;
    };
    // Level 30 must be reached and enough stars held. It lies in world 2 (levels 22 to 32), which
    // opens at 50 stars, so 49 fail even with level 40 unlocked.
    const Case cases[] = {{60, 29, false}, {60, 30, true}, {49, 40, false}, {22, 40, false}};
    for (const Case& c : cases) {
        setProgress(c.stars, c.lastUnlocked);
        EXPECT_EQ(game_->isEndlessModeUnlocked(), c.unlocked) << c.stars << " " << c.lastUnlocked;
        // The message has not been marked as shown yet, so it follows the unlock state exactly.
        EXPECT_EQ(game_->shouldShowEndlessUnlockMessage(), c.unlocked);
    }
    userData_->setHasShownEndlessModeUnlockMessage();
    EXPECT_FALSE(game_->shouldShowEndlessUnlockMessage());
}

TEST_F(GameManagerProgressTest, NoBannerInterstitialOrRatingInTheFirstTenMinutes)
{
    game_->setRoomHasBannerSpace(true);
    game_->setLastClassicWinHadThreeStars(true);
    // Two days pass on the clock without play, showing that elapsed time alone does not count as
    // played minutes.
    clock_.advance(2 * 86400);
    EXPECT_FALSE(game_->shouldShowBannerAds());
    EXPECT_FALSE(game_->shouldShowInterstitialAds());
    EXPECT_FALSE(game_->shouldShowRequestRatingDialogWhenGameWin());

    // Exactly ten minutes is enough for ads; the limit is inclusive.
    userData_->saveUserTotalPlayedMinutes(10);
    EXPECT_TRUE(game_->shouldShowBannerAds());
    EXPECT_TRUE(game_->shouldShowInterstitialAds());
    // The rating rule reads the statistics' own count, not the stored one.
    EXPECT_FALSE(game_->shouldShowRequestRatingDialogWhenGameWin());
    playMinutes(*statistics_, clock_, 10);
    EXPECT_TRUE(game_->shouldShowRequestRatingDialogWhenGameWin());

    game_->setLastClassicWinHadThreeStars(false);
    EXPECT_FALSE(game_->shouldShowRequestRatingDialogWhenGameWin());
    game_->setRoomHasBannerSpace(false);
    EXPECT_FALSE(game_->shouldShowBannerAds());
    // Banner space is given back first, so that the removed ads alone explain the missing banner.
    game_->setRoomHasBannerSpace(true);
    userData_->setAdsRemoved();
    EXPECT_FALSE(game_->shouldShowBannerAds());
    EXPECT_FALSE(game_->shouldShowInterstitialAds());
}
