#include "PlaySceneFixture.h"

#include "src/foundation/LevelsScoreManager.h"
#include "src/play/GameFailDialog.h"
#include "src/play/GameWinDialog.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/ShootBall.h"

#include <vector>

// Scripted shots with the seeded source of the fixture: the same aims reach the same end.
class WholeLevelFlowTest : public PlaySceneFixture {
protected:
    // Fires at the plate centre shifted by `offset` scene points; returns after the shot has
    // resolved and the plate has settled a little.
    void shoot(float offset)
    {
        const engine::Vec2 aim = room()->roomToScenePosition(engine::Vec2()) + engine::Vec2(offset, 0.0f);
        touches()->touchBegan(0, aim);
        touches()->touchEnded(0, aim);
        ASSERT_TRUE(runUntil([this] { return room()->getShootBall() == nullptr; }, 5.0f));
        run(1.0f);
    }
    bool isOver() const { return room()->isLevelWon() || !room()->isShootingEnabled(); }
};

TEST_F(WholeLevelFlowTest, FirstLevelIsWonAndStored)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    const int initial = room()->getInitialBallsCount();
    EXPECT_EQ(initial, 12);
    const std::vector<float> offsets = {0, 30, -30, 60, -60, 90};
    int shots = 0;
    for (float offset : offsets) {
        if (isOver()) {
            break;
        }
        shoot(offset);
        ++shots;
    }
    EXPECT_EQ(shots, 6);
    ASSERT_TRUE(room()->isLevelWon());
    EXPECT_EQ(room()->getPlate()->getBallsCount(), 0);
    // The room reports the win 1.5 s after the hexagon was reached.
    run(1.6f);
    GameWinDialog* dialog = game()->getGameWinDialog();
    ASSERT_TRUE(dialog->isShown());
    EXPECT_FALSE(game()->getGameFailDialog()->isShown());
    int last = 0;
    int best = 0;
    int stars = 0;
    ASSERT_TRUE(LevelsScoreManager::sharedInstance()->getLevelScores(0, last, best, stars));
    // The last shot went into the hexagon: the balls it freed fall after the win, so the bar
    // never lights its third star.
    EXPECT_EQ(stars, 2);
    EXPECT_EQ(last, VortelGameDirector::calculateScores(initial, shots, 2));
    EXPECT_EQ(best, last);
    EXPECT_FALSE(GameManager::sharedInstance()->getLastClassicWinHadThreeStars());
}

TEST_F(WholeLevelFlowTest, ShotsOnOneSideSwingTheHeavyPlateIntoTheWall)
{
    startScene(GameManager::GameModeClassic, 30);
    ASSERT_TRUE(waitUntilReadyToShoot());
    int shots = 0;
    while (!isOver() && shots < 80) {
        shoot(150.0f);
        ++shots;
    }
    ASSERT_FALSE(room()->isLevelWon());
    ASSERT_FALSE(room()->isShootingEnabled());
    EXPECT_EQ(shots, 51);
    EXPECT_TRUE(layer_->isQuaking());
    run(1.0f);
    GameFailDialog* dialog = game()->getGameFailDialog();
    ASSERT_TRUE(dialog->isShown());
    EXPECT_TRUE(dialog->isWallLabelVisible());
    EXPECT_FALSE(game()->getGameWinDialog()->isShown());
}
