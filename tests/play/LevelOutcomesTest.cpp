/*
 * Plays out the ways a round can end, a wall hit, a skull ball hit or a win, and checks the
 * dialogs, stored results and scene changes that follow. The tests report the loss or win straight
 * to the game director and then step time with run(), so their delays add up the game's own timers
 * plus a small margin. Shared state sits in the singletons: stars, unlocks and VortelWind stock in
 * UserDataManager, result rows in LevelsScoreManager. Several tests set that state first and then
 * call startScene(), so that the new scene starts from it.
 */
#include "PlaySceneFixture.h"
#include "support/FileWriteSeam.h"

#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/LevelsScoreManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/play/EndlessGameEndDialog.h"
#include "src/play/EndlessModeDirector.h"
#include "src/play/EndlessModeManager.h"
#include "src/play/GameFailDialog.h"
#include "src/play/GameWinDialog.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/playfield/Vector.h"

#include "engine/base/Singletons.h"
#include "engine/sprites/Sprite.h"

#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

// A requested change is first pending and then in transition, so either state counts. The dialog
// tests use this to tell a press that was taken from one that was ignored.
bool sceneChangeStarted()
{
    engine::Director* director = engine::Director::sharedDirector();
    return director->hasPendingScene() || director->isInTransition();
}

} // namespace

// Pins the score rule by its numbers. The stars set the base: 1000, 10000, 100000 or 1000000 for 0
// to 3. The first shot is free, and shot k from the second on costs half the base divided by
// (initial balls + k), rounded down. For 18 balls, 3 shots and 2 stars that is 50000 / 20 = 2500
// and 50000 / 21 = 2380.
TEST(LevelScoreTest, ScoreByStarsAndShots)
{
    struct Case {
        int initial;
        int shots;
        int stars;
        int score;
    };
    // With 2 balls, 40 shots and 1 star the deductions add up to more than the base of 10000; the
    // expected 0 shows that the score stops there instead of going negative. Zero shots score the
    // same as one.
    const Case cases[] = {
        {30, 1, 3, 1000000},
        {18, 3, 2, 100000 - 2500 - 2380},
        {18, 0, 0, 1000},
        {18, 1, 0, 1000},
        {18, 2, 1, 10000 - 250},
        {2, 40, 1, 0},
        {12, 6, 3, 1000000 - 35714 - 33333 - 31250 - 29411 - 27777},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VortelGameDirector::calculateScores(c.initial, c.shots, c.stars), c.score)
            << c.initial << " balls, " << c.shots << " shots, " << c.stars << " stars";
    }
}

// Another connection's write lock on the score database while it lives: no row can be stored.
class ScoreDatabaseLock {
public:
    // EXCLUSIVE takes the lock at once, where a plain BEGIN would put it off until the first read
    // or write. The checks are EXPECT because the fatal ASSERT macros cannot be used in a
    // constructor.
    ScoreDatabaseLock()
    {
        const std::string path = engine::FileUtils::sharedFileUtils()->getWritablePath() + "levels_score.sql";
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Ends the transaction before closing the connection, so the score database can be written
    // again as soon as the object is gone.
    ~ScoreDatabaseLock()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // A copy would roll back and close the same connection a second time.
    ScoreDatabaseLock(const ScoreDatabaseLock&) = delete;
    ScoreDatabaseLock& operator=(const ScoreDatabaseLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// Adds to the play scene fixture a restart that drops what is in memory but keeps the stored data,
// and shortcuts into the losing situations.
class LevelOutcomesTest : public PlaySceneFixture {
protected:
    // As a process killed now and started again at a classic level: every manager reads back
    // what was stored, and nothing held only in memory survives.
    void restartAt(int level)
    {
        // The old scene and its timers go first, and the pool is drained while the singletons that
        // dying objects may still call are in place.
        director()->end();
        director()->getScheduler()->unscheduleAll();
        engine::AutoreleasePool::current().drain();
        // A new process on the same data directory, with the assets where they were.
        engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
        // The paths are copied out before the reset and put back ahead of SetUp(), so that the
        // managers created afterwards open the same stored data.
        const std::string documents = files->getWritablePath();
        const std::string cache = files->getCachePath();
        const std::vector<std::string> searchPaths = files->getSearchPaths();
        engine::Singletons::resetForTesting();
        files->setWritablePath(documents);
        files->setCachePath(cache);
        files->setSearchPaths(searchPaths);
        PlaySceneFixture::SetUp();
        startScene(GameManager::GameModeClassic, level);
    }
    static UserDataManager* user() { return UserDataManager::sharedInstance(); }
    // Stars in the level's stored row. The -1 set beforehand comes back when there is no row,
    // which keeps "not stored" apart from a stored 0.
    static int storedStars(int level)
    {
        int last = 0;
        int best = 0;
        int stars = -1;
        LevelsScoreManager::sharedInstance()->getLevelScores(level, last, best, stars);
        return stars;
    }
    // Reports the contact directly, so no ball has to be shot and the delays in the tests count
    // from this call.
    void hitWall() { game()->onBallHitWallOrShooter(engine::Vec2(9000.0f, 0.0f), Vector(1.0f, 0.0f)); }
    // startFromBegin() opens a new endless run and the loop then spends its chances, so the order
    // matters. Both come before startScene(), which lets the scene start with none left.
    void startEndlessWithoutChances()
    {
        EndlessModeManager* endless = GameManager::sharedInstance()->getEndlessModeManager();
        endless->startFromBegin();
        for (int i = 0; i < EndlessModeManager::kSaveMeChances; ++i)
            endless->onSaveMeSuccess();
        startScene(GameManager::GameModeEndless, -1);
    }
};

// A wall hit blocks shooting and the HUD buttons at once and shakes the layer, while the dialog
// waits. The wall label tells this loss from a skull hit.
TEST_F(LevelOutcomesTest, WallHitShowsTheFailDialogAfterOneSecond)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    hitWall();
    EXPECT_FALSE(room()->isShootingEnabled());
    EXPECT_TRUE(layer_->isQuaking());
    EXPECT_FALSE(game()->getButtonsManager()->isTouchEnabled());
    GameFailDialog* dialog = game()->getGameFailDialog();
    // The second half-second is queued from inside the first one's callback, so it counts
    // that frame too: the dialog comes one frame before the full second.
    run(0.95f);
    EXPECT_FALSE(dialog->isShown());
    run(0.05f);
    ASSERT_TRUE(dialog->isShown());
    EXPECT_TRUE(dialog->isWallLabelVisible());
}

// The dialog has to come between 0.98 s and 1.02 s. The wall hit's dialog is already up at 1.0 s,
// because its delay is made of two nested halves.
TEST_F(LevelOutcomesTest, SkullHitShowsTheFailDialogAfterOneSecondWithoutShake)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onBallHitSkullBall(engine::Vec2(0.0f, 3000.0f));
    EXPECT_FALSE(layer_->isQuaking());
    GameFailDialog* dialog = game()->getGameFailDialog();
    run(0.98f);
    EXPECT_FALSE(dialog->isShown());
    run(0.04f);
    ASSERT_TRUE(dialog->isShown());
    EXPECT_FALSE(dialog->isWallLabelVisible());
}

// With the chances spent there is nothing to offer the player, so the end dialog takes the fail
// dialog's place. It belongs to the same scene, hence no scene change.
TEST_F(LevelOutcomesTest, EndlessWallHitWithoutChancesEndsTheGameWithoutDialog)
{
    startEndlessWithoutChances();
    ASSERT_TRUE(waitUntilReadyToShoot());
    EndlessGameEndDialog* end = game()->getEndlessModeDirector()->getGameEndDialog();
    hitWall();
    // The sound at 0.5 s ends the game; its dialog follows 0.5 s later, never the fail dialog.
    run(0.95f);
    EXPECT_FALSE(end->isShown());
    run(0.05f);
    EXPECT_TRUE(end->isShown());
    EXPECT_FALSE(game()->getGameFailDialog()->isShown());
    EXPECT_FALSE(sceneChangeStarted());
}

// Unlike a wall hit, a skull hit brings the fail dialog even with no chances left. In endless mode
// that dialog has no visible retry button.
TEST_F(LevelOutcomesTest, EndlessSkullHitShowsTheDialogWhateverTheChances)
{
    startEndlessWithoutChances();
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onBallHitSkullBall(engine::Vec2(0.0f, 3000.0f));
    run(1.02f);
    EXPECT_TRUE(game()->getGameFailDialog()->isShown());
    EXPECT_FALSE(game()->getGameFailDialog()->getRetryButton()->isVisible());
}

// An accepted retry leaves the dialog on screen while the scene changes, so its other buttons can
// still be tapped. The later tap on close must not replace the chosen next scene or level.
TEST_F(LevelOutcomesTest, FailDialogRetryRestartsOnceAndIgnoresLaterPresses)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    hitWall();
    run(1.02f);
    GameFailDialog* dialog = game()->getGameFailDialog();
    ASSERT_TRUE(dialog->isShown());
    // Touches reach the dialog only 0.5 s after it shows.
    tap(worldPosition(dialog->getRetryButton()));
    EXPECT_FALSE(sceneChangeStarted());
    // Completes the half second without touches; the same tap that was ignored before now counts.
    run(0.5f);
    tap(worldPosition(dialog->getRetryButton()));
    EXPECT_TRUE(sceneChangeStarted());
    EXPECT_TRUE(dialog->isShown());
    const int level = GameManager::sharedInstance()->getCurrentLevelIndex();
    tap(worldPosition(dialog->getCloseButton()));
    EXPECT_EQ(GameManager::sharedInstance()->getNextSceneType(), GameManager::SceneTypeClassicGame);
    EXPECT_EQ(GameManager::sharedInstance()->getCurrentLevelIndex(), level);
}

// The save on a locked VortelWind: the dialog closes on the tap, the save itself follows 0.2 s
// later, and play resumes once the spin is over.
TEST_F(LevelOutcomesTest, PlayOnWithTheFreeSaveContinuesPlay)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    UserDataManager* user = UserDataManager::sharedInstance();
    ASSERT_FALSE(user->isVortelWindUnlocked());
    const bool freeUsed = user->isFreeVortelWindUsed();
    hitWall();
    // One second until the dialog shows and half a second until it takes touches, plus a small
    // margin. The other Play On tests wait the same 1.52 s.
    run(1.52f);
    GameFailDialog* dialog = game()->getGameFailDialog();
    tap(worldPosition(dialog->getPlayOnButton()));
    EXPECT_FALSE(dialog->isShown());
    EXPECT_FALSE(sceneChangeStarted());
    run(0.22f);
    EXPECT_TRUE(user->isFreeVortelWindUsed());
    // The free save is not counted as a save-me. If it had been used before the hit, the save is
    // an ordinary one and the count is 1.
    EXPECT_EQ(game()->getSaveMeCount(), freeUsed ? 1 : 0);
    // The VortelWind spins for 3 s, then shooting comes back.
    run(3.1f);
    EXPECT_TRUE(room()->isShootingEnabled());
}

TEST_F(LevelOutcomesTest, PlayOnByTheVortelWindState)
{
    UserDataManager* user = UserDataManager::sharedInstance();
    std::vector<std::string> events;
    // Keeps the SaveMeSuccess events and drops the rest, so that other statistics cannot disturb
    // the comparison. A missing level is recorded as "?" and fails the check instead of throwing.
    StatisticsManager::sharedInstance()->setEventSink(
        [&events](const std::string& name, const StatisticsManager::Parameters* params) {
            if (name != "SaveMeSuccess")
                return;
            const bool hasLevel = params != nullptr && params->count("Level") != 0;
            events.push_back(name + " " + (hasLevel ? params->at("Level") : "?"));
        });
    struct Case {
        const char* name;
        int stars;
        int stock;
        // After the save:
        int stockLeft;
        int saveMes;
        bool freeSaveUsed;
        const char* countLabel; // on the HUD's VortelWind button, when it has one
    };
    // In this order: the free save, once used, stays used.
    const Case cases[] = {
        {"locked, free save unused", 0, 0, 0, 0, true, nullptr},
        {"locked, free save used: a pack of one spent at once", 0, 0, 0, 1, true, nullptr},
        {"unlocked with stock: one is consumed", 50, 2, 1, 1, true, "x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Only the difference is added, since the count carries over from one case to the next.
        // The third case lifts it to 50, where VortelWind is expected to be unlocked.
        if (user->getStarsCount() < c.stars)
            user->addNewStars(c.stars - user->getStarsCount());
        user->addNewVortelWind(c.stock);
        startScene(GameManager::GameModeClassic, 0);
        ASSERT_TRUE(waitUntilReadyToShoot());
        ASSERT_EQ(user->isVortelWindUnlocked(), c.stars >= 50);
        engine::Node* hudButton = game()->getButtonsManager()->getVortelWindButton();
        // Taken before the hit, to show further down that the button does not change ahead of the
        // save.
        const std::vector<std::string> labelsBefore = labelTexts(hudButton->getChildren());
        hitWall();
        run(1.52f);
        GameFailDialog* dialog = game()->getGameFailDialog();
        ASSERT_TRUE(dialog->isShown());
        tap(worldPosition(dialog->getPlayOnButton()));
        EXPECT_FALSE(dialog->isShown());
        run(0.15f);
        EXPECT_EQ(labelTexts(hudButton->getChildren()), labelsBefore);
        EXPECT_EQ(game()->getSaveMeCount(), 0) << "the save comes 0.2 s later";
        // Now 0.22 s after the tap, just past the save. In the third case the stock goes from 2 to
        // 1 and the button reads "x1".
        run(0.07f);
        EXPECT_EQ(user->getVortelWindCount(), c.stockLeft);
        EXPECT_EQ(game()->getSaveMeCount(), c.saveMes);
        EXPECT_EQ(user->isFreeVortelWindUsed(), c.freeSaveUsed);
        if (c.countLabel != nullptr) {
            EXPECT_EQ(labelTexts(hudButton->getChildren()), std::vector<std::string>{c.countLabel});
        }
        // One event for a counted save and an empty list for the free one. Level index 0 is
        // reported as "1".
        EXPECT_EQ(events, std::vector<std::string>(c.saveMes, "SaveMeSuccess 1"));
        EXPECT_FALSE(sceneChangeStarted());
        run(3.1f);
        EXPECT_TRUE(room()->isShootingEnabled()) << "play goes on";
    }
    // The sink holds a reference to the local events vector, so it has to be taken off before the
    // vector goes.
    StatisticsManager::sharedInstance()->setEventSink(nullptr);
}

// Closing the dialog must also clear the dimming behind it, or play would go on under a dark
// screen.
TEST_F(LevelOutcomesTest, PlayOnFadesTheMaskOut)
{
    // Play On saves at once whatever the VortelWind state: none is locked away in the store.
    UserDataManager::sharedInstance()->addNewVortelWind(1);
    ASSERT_TRUE(waitUntilReadyToShoot());
    hitWall();
    run(1.52f);
    ASSERT_EQ(layer_->getBlackMask()->getOpacity(), 125);
    tap(worldPosition(game()->getGameFailDialog()->getPlayOnButton()));
    run(0.5f);
    EXPECT_EQ(layer_->getBlackMask()->getOpacity(), 0);
}

// The spin that follows a skull hit carries a ball into a wall: still one loss.
TEST_F(LevelOutcomesTest, AWallContactAfterASkullHitIsNoSecondFail)
{
    // The entry count is taken before the loss, as the base for both later checks: one entry more
    // while the dialog is up, and none more after its scene is gone.
    AndroidBackKeyManager* keys = AndroidBackKeyManager::sharedInstance();
    const size_t entries = keys->getCallbackCount();
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onBallHitSkullBall(engine::Vec2(0.0f, 3000.0f));
    run(0.3f);
    hitWall();
    // The shake belongs to the wall hit, so a still layer shows that the second contact was
    // ignored and not just shown late.
    EXPECT_FALSE(layer_->isQuaking());
    run(2.0f);
    ASSERT_TRUE(game()->getGameFailDialog()->isShown());
    // Exactly one entry was added; a second fail would have shown the dialog twice and could have
    // registered it twice.
    EXPECT_EQ(keys->getCallbackCount(), entries + 1);

    // The scene goes; the back key then reaches nothing of it.
    startScene(GameManager::GameModeClassic, 0);
    // Objects of the old scene may stay alive until the pool is drained, so the count is compared
    // after that.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(keys->getCallbackCount(), entries);
    keys->onBackKeyPressed();
}

// A wall hit without chances would end the game by itself. After a skull hit the first loss
// decides, so the fail dialog comes and the end dialog stays away.
TEST_F(LevelOutcomesTest, EndlessWallContactAfterASkullHitDoesNotEndTheGame)
{
    startEndlessWithoutChances();
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onBallHitSkullBall(engine::Vec2(0.0f, 3000.0f));
    run(0.3f);
    hitWall();
    run(2.0f);
    EXPECT_TRUE(game()->getGameFailDialog()->isShown());
    EXPECT_FALSE(game()->getEndlessModeDirector()->getGameEndDialog()->isShown());
}

// The failing state that swallows a second contact must be cleared by a save, or the player could
// not lose again.
TEST_F(LevelOutcomesTest, AfterPlayOnTheNextHitFailsAgain)
{
    // Play On saves at once whatever the VortelWind state: none is locked away in the store.
    UserDataManager::sharedInstance()->addNewVortelWind(1);
    ASSERT_TRUE(waitUntilReadyToShoot());
    hitWall();
    run(1.52f);
    tap(worldPosition(game()->getGameFailDialog()->getPlayOnButton()));
    // Covers the 0.2 s before the save and the 3 s spin.
    run(3.5f);
    ASSERT_FALSE(game()->isFailing());
    hitWall();
    run(1.02f);
    EXPECT_TRUE(game()->getGameFailDialog()->isShown());
}

// A weaker win replaces the last score but not the best score or the stars. With no shot and no
// ball gone, this win scores 1000 against the stored 2000000.
TEST_F(LevelOutcomesTest, WinKeepsTheBestScoreAndStarsOfAnEarlierWin)
{
    LevelsScoreManager* scores = LevelsScoreManager::sharedInstance();
    const int level = 7;
    // The earlier win, as it stored its row and counted its stars.
    ASSERT_TRUE(scores->addLevelScores(level, 2000000, 2000000, 3));
    // A row and the star count belong together. Without these three stars the win would find the
    // count short of the row, and the unchanged count expected below would not hold.
    UserDataManager::sharedInstance()->addNewStars(3);
    startScene(GameManager::GameModeClassic, level);
    ASSERT_TRUE(waitUntilReadyToShoot());
    const int stars = UserDataManager::sharedInstance()->getStarsCount();
    game()->onClassicGameWin();
    int last = 0;
    int best = 0;
    int stored = 0;
    ASSERT_TRUE(scores->getLevelScores(level, last, best, stored));
    EXPECT_EQ(last, VortelGameDirector::calculateScores(room()->getInitialBallsCount(), 0, 0));
    EXPECT_EQ(best, 2000000);
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(UserDataManager::sharedInstance()->getStarsCount(), stars);
    EXPECT_TRUE(game()->getGameWinDialog()->isShown());
}

// The first press is remembered and carried out about 0.2 s later. The replay press falls in that
// gap, and the index ending at level + 1 shows that it did not win.
TEST_F(LevelOutcomesTest, WinDialogTakesOnlyTheFirstExit)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onClassicGameWin();
    GameWinDialog* dialog = game()->getGameWinDialog();
    ASSERT_TRUE(dialog->isShown());
    // Buttons show from the sequence's end on; a press before that does nothing.
    tap(worldPosition(dialog->getNextButton()));
    run(dialog->getButtonsShowUpTime() + 0.45f);
    ASSERT_TRUE(dialog->getNextButton()->isVisible());
    const int level = GameManager::sharedInstance()->getCurrentLevelIndex();
    tap(worldPosition(dialog->getNextButton()));
    EXPECT_TRUE(dialog->hasChosenExit());
    tap(worldPosition(dialog->getReplayButton()));
    EXPECT_FALSE(sceneChangeStarted());
    run(0.22f);
    EXPECT_TRUE(sceneChangeStarted());
    EXPECT_EQ(GameManager::sharedInstance()->getCurrentLevelIndex(), level + 1);
}

// With 12 balls, one lost is 8 percent and lights the first star. Five lost is 42 percent and
// still one star, six is exactly half and gives the second, and an empty plate gives the third.
TEST_F(LevelOutcomesTest, StarsLightAsThePlateLosesFiveFiftyAndAllOfItsBalls)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    ASSERT_EQ(room()->getInitialBallsCount(), 12);
    const std::pair<int, int> rows[] = {{12, 0}, {11, 1}, {7, 1}, {6, 2}, {1, 2}, {0, 3}};
    for (const auto& [balls, stars] : rows) {
        room()->onPlateBallsCountUpdated(balls);
        int score = 0;
        int lit = 0;
        EXPECT_EQ(game()->getCurrentRoundScoreAndStars(score, lit), stars) << balls << " balls";
        EXPECT_EQ(lit, stars);
        EXPECT_EQ(score, VortelGameDirector::calculateScores(12, 0, stars));
    }
}

// Starts at 22 stars with laser aim still locked; a win with two stars makes 24. The dialog's info
// is filled in at once, while the HUD button and the bonus follow with the animation.
TEST_F(LevelOutcomesTest, WinThatLiftsTheStarsPastTwentyTwoUnlocksAndHandsOutLaserAim)
{
    UserDataManager* user = UserDataManager::sharedInstance();
    user->addNewStars(22 - user->getStarsCount());
    const int level = 20;
    startScene(GameManager::GameModeClassic, level);
    ASSERT_TRUE(waitUntilReadyToShoot());
    // Half of the balls left lights two stars, as in the test of the star limits.
    room()->onPlateBallsCountUpdated(room()->getInitialBallsCount() / 2);
    ASSERT_EQ(room()->getActivatedStars(), 2);
    const int laserAims = user->getLaserAimCount();
    game()->onClassicGameWin();
    const GameWinDialogInfo& info = game()->getGameWinDialog()->getInfo();
    EXPECT_EQ(info.newStars, 2);
    EXPECT_TRUE(info.isNewRecord);
    EXPECT_TRUE(info.laserAimJustUnlocked);
    EXPECT_EQ(info.bonusLaserAims, 1);
    EXPECT_EQ(info.bonusVortelWinds, 0);
    EXPECT_TRUE(user->isLaserAimUnlocked());
    PlaySceneButtonsManager* hud = game()->getButtonsManager();
    EXPECT_FALSE(hud->getLaserAimButton()->isVisible());
    // Stars pop until 1.2 s; the record row's reward step at 1.4 s rebuilds the HUD button as
    // unlocked, and the bonus icon leaves one second later.
    run(1.45f);
    EXPECT_TRUE(hud->getLaserAimButton()->isVisible());
    // The button is back but the bonus is not yet counted: the count rises by one only after the
    // icon has left.
    EXPECT_EQ(user->getLaserAimCount(), laserAims);
    run(1.0f);
    EXPECT_EQ(user->getLaserAimCount(), laserAims + 1);
    EXPECT_FLOAT_EQ(game()->getGameWinDialog()->getButtonsShowUpTime(), 1.2f + 0.7f + 0.5f);
}

TEST_F(LevelOutcomesTest, ReplayFromTheWinDialogStartsTheSameLevelAfresh)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onClassicGameWin();
    GameWinDialog* dialog = game()->getGameWinDialog();
    run(dialog->getButtonsShowUpTime() + 0.25f);
    tap(worldPosition(dialog->getReplayButton()));
    // Out through the hand-over scene and into a new play scene of the same level.
    run(1.5f);
    engine::Scene* running = director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->getChildren().empty());
    // The dialog changed the scene, not startScene(), so layer_ has to be pointed at the new play
    // layer by hand before the checks on the new game.
    layer_ = dynamic_cast<VortelGameScene*>(running->getChildren().front());
    ASSERT_NE(layer_, nullptr);
    EXPECT_EQ(GameManager::sharedInstance()->getCurrentLevelIndex(), 0);
    EXPECT_FALSE(game()->getGameWinDialog()->isShown());
    EXPECT_TRUE(waitUntilReadyToShoot());
}

// A win stores its row, then the unlock and the stars in one settings write. Cut short at any
// point, by a failed score write or by a kill, the replay of the level brings the row, the
// unlock and the stars into agreement, and no star is counted twice.
TEST_F(LevelOutcomesTest, AWinCutShortAnywhereIsMadeWholeByItsReplayAndCountedOnce)
{
    enum class Cut { ScoreWriteFails, KilledAfterTheRow, KilledAfterTheSettings };
    struct Case {
        const char* name;
        Cut cut;
    };
    const Case cases[] = {
        {"the score database refuses the row", Cut::ScoreWriteFails},
        {"killed between the row and the settings", Cut::KilledAfterTheRow},
        {"killed after both", Cut::KilledAfterTheSettings},
    };
    // Moves up by one per case, so that each case wins a level that has no row yet and is the last
    // one unlocked.
    int level = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartAt(level);
        ASSERT_TRUE(waitUntilReadyToShoot());
        const int starsBefore = user()->getStarsCount();
        ASSERT_EQ(user()->getLastUnlockedLevelIndex(), level);
        // An empty plate lights three stars, the most a row can gain, so later replays cannot
        // improve on it.
        room()->onPlateBallsCountUpdated(0);
        {
            // Lock and seam live in this inner block so that both are gone before the restart,
            // which has to read and write the stored data normally.
            std::unique_ptr<ScoreDatabaseLock> lock;
            FileWriteSeam seam;
            if (c.cut == Cut::ScoreWriteFails) {
                lock = std::make_unique<ScoreDatabaseLock>();
            } else if (c.cut == Cut::KilledAfterTheRow) {
                // From here on file writes fail, which loses the settings, while the row still
                // reaches the database. On disk that looks like a kill between the two.
                seam.failFromNow();
            }
            testing::internal::CaptureStderr();
            game()->onClassicGameWin();
            const std::string log = testing::internal::GetCapturedStderr();
            if (c.cut == Cut::ScoreWriteFails) {
                EXPECT_NE(log.find("level " + std::to_string(level + 1) + ": its result could not be stored"),
                          std::string::npos)
                    << log;
                EXPECT_EQ(user()->getStarsCount(), starsBefore) << "no stars without the row";
                EXPECT_EQ(user()->getLastUnlockedLevelIndex(), level) << "no unlock without the row";
                EXPECT_EQ(game()->getGameWinDialog()->getInfo().newStars, 0);
            }
        }
        restartAt(level);
        // What the restart must find: a refused row leaves neither row nor settings, a kill after
        // the row leaves the row alone, and the last case leaves both.
        const bool rowStored = c.cut != Cut::ScoreWriteFails;
        const bool settingsStored = c.cut == Cut::KilledAfterTheSettings;
        EXPECT_EQ(storedStars(level), rowStored ? 3 : -1);
        EXPECT_EQ(user()->getStarsCount(), starsBefore + (settingsStored ? 3 : 0));
        EXPECT_EQ(user()->getLastUnlockedLevelIndex(), level + (settingsStored ? 1 : 0));

        // The replay, with fewer stars than the cut win lit, and then one more.
        for (int replay = 0; replay < 2; ++replay) {
            startScene(GameManager::GameModeClassic, level);
            ASSERT_TRUE(waitUntilReadyToShoot());
            // With a row in place the replay lights no star, so the three missing stars can only
            // come from the row. Without a row the plate is emptied again to earn them.
            room()->onPlateBallsCountUpdated(rowStored ? room()->getInitialBallsCount() : 0);
            game()->onClassicGameWin();
            EXPECT_EQ(storedStars(level), 3) << "replay " << replay;
            EXPECT_EQ(user()->getStarsCount(), starsBefore + 3) << "replay " << replay;
            EXPECT_EQ(user()->getLastUnlockedLevelIndex(), level + 1) << "replay " << replay;
        }
        // The count must equal the sum over the stored rows: 3, 6 and 9 after the three cases.
        EXPECT_EQ(user()->getStarsCount(), LevelsScoreManager::sharedInstance()->getStarsTotal());
        ++level;
    }
}
