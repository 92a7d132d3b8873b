#include "PlaySceneFixture.h"

#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/LevelsScoreManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/play/EndlessGameEndDialog.h"
#include "src/play/EndlessModeDirector.h"
#include "src/play/EndlessModeManager.h"
#include "src/play/GameFailDialog.h"
#include "src/play/GameWinDialog.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/playfield/Vector.h"

#include "engine/sprites/Sprite.h"

namespace {

bool sceneChangeStarted()
{
    engine::Director* director = engine::Director::sharedDirector();
    return director->hasPendingScene() || director->isInTransition();
}

} // namespace

TEST(LevelScoreTest, ScoreByStarsAndShots)
{
    struct Case {
        int initial;
        int shots;
        int stars;
        int score;
    };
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

class LevelOutcomesTest : public PlaySceneFixture {
protected:
    void hitWall() { game()->onBallHitWallOrShooter(engine::Vec2(9000.0f, 0.0f), Vector(1.0f, 0.0f)); }
    void startEndlessWithoutChances()
    {
        EndlessModeManager* endless = GameManager::sharedInstance()->getEndlessModeManager();
        endless->startFromBegin();
        for (int i = 0; i < EndlessModeManager::kSaveMeChances; ++i)
            endless->onSaveMeSuccess();
        startScene(GameManager::GameModeEndless, -1);
    }
};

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

TEST_F(LevelOutcomesTest, EndlessSkullHitShowsTheDialogWhateverTheChances)
{
    startEndlessWithoutChances();
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onBallHitSkullBall(engine::Vec2(0.0f, 3000.0f));
    run(1.02f);
    EXPECT_TRUE(game()->getGameFailDialog()->isShown());
    EXPECT_FALSE(game()->getGameFailDialog()->getRetryButton()->isVisible());
}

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
    run(0.5f);
    tap(worldPosition(dialog->getRetryButton()));
    EXPECT_TRUE(sceneChangeStarted());
    EXPECT_TRUE(dialog->isShown());
    const int level = GameManager::sharedInstance()->getCurrentLevelIndex();
    tap(worldPosition(dialog->getCloseButton()));
    EXPECT_EQ(GameManager::sharedInstance()->getNextSceneType(), GameManager::SceneTypeClassicGame);
    EXPECT_EQ(GameManager::sharedInstance()->getCurrentLevelIndex(), level);
}

TEST_F(LevelOutcomesTest, PlayOnWithTheFreeSaveContinuesPlay)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    UserDataManager* user = UserDataManager::sharedInstance();
    ASSERT_FALSE(user->isVortelWindUnlocked());
    const bool freeUsed = user->isFreeVortelWindUsed();
    hitWall();
    run(1.52f);
    GameFailDialog* dialog = game()->getGameFailDialog();
    tap(worldPosition(dialog->getPlayOnButton()));
    EXPECT_FALSE(dialog->isShown());
    EXPECT_FALSE(sceneChangeStarted());
    run(0.22f);
    EXPECT_TRUE(user->isFreeVortelWindUsed());
    EXPECT_EQ(game()->getSaveMeCount(), freeUsed ? 1 : 0);
    // The VortelWind spins for 3 s, then shooting comes back.
    run(3.1f);
    EXPECT_TRUE(room()->isShootingEnabled());
}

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
    AndroidBackKeyManager* keys = AndroidBackKeyManager::sharedInstance();
    const size_t entries = keys->getCallbackCount();
    ASSERT_TRUE(waitUntilReadyToShoot());
    game()->onBallHitSkullBall(engine::Vec2(0.0f, 3000.0f));
    run(0.3f);
    hitWall();
    EXPECT_FALSE(layer_->isQuaking());
    run(2.0f);
    ASSERT_TRUE(game()->getGameFailDialog()->isShown());
    EXPECT_EQ(keys->getCallbackCount(), entries + 1);

    // The scene goes; the back key then reaches nothing of it.
    startScene(GameManager::GameModeClassic, 0);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(keys->getCallbackCount(), entries);
    keys->onBackKeyPressed();
}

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

TEST_F(LevelOutcomesTest, AfterPlayOnTheNextHitFailsAgain)
{
    // Play On saves at once whatever the VortelWind state: none is locked away in the store.
    UserDataManager::sharedInstance()->addNewVortelWind(1);
    ASSERT_TRUE(waitUntilReadyToShoot());
    hitWall();
    run(1.52f);
    tap(worldPosition(game()->getGameFailDialog()->getPlayOnButton()));
    run(3.5f);
    ASSERT_FALSE(game()->isFailing());
    hitWall();
    run(1.02f);
    EXPECT_TRUE(game()->getGameFailDialog()->isShown());
}

TEST_F(LevelOutcomesTest, WinKeepsTheBestScoreAndStarsOfAnEarlierWin)
{
    LevelsScoreManager* scores = LevelsScoreManager::sharedInstance();
    const int level = 7;
    ASSERT_TRUE(scores->addLevelScores(level, 2000000, 2000000, 3));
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

TEST_F(LevelOutcomesTest, WinThatLiftsTheStarsPastTwentyTwoUnlocksAndHandsOutLaserAim)
{
    UserDataManager* user = UserDataManager::sharedInstance();
    user->addNewStars(22 - user->getStarsCount());
    const int level = 20;
    startScene(GameManager::GameModeClassic, level);
    ASSERT_TRUE(waitUntilReadyToShoot());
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
    layer_ = dynamic_cast<VortelGameScene*>(running->getChildren().front());
    ASSERT_NE(layer_, nullptr);
    EXPECT_EQ(GameManager::sharedInstance()->getCurrentLevelIndex(), 0);
    EXPECT_FALSE(game()->getGameWinDialog()->isShown());
    EXPECT_TRUE(waitUntilReadyToShoot());
}
