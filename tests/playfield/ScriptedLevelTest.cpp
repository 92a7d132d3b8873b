#include "RoomFixture.h"

#include "src/playfield/ShootBall.h"

using ScriptedLevelTest = RoomFixture;

// A level played through the room's touch operations with a seeded source: the show-up spin
// enables shooting; the first straight shot meets the red ring and bursts all of it, the second
// reaches the bare hexagon and wins.
TEST_F(ScriptedLevelTest, StraightShotsReachTheHexagonAndWin)
{
    addBalls({{0, 2}, {1, 2}, {2, 1}, {2, 0}, {2, -1}, {1, -1}, {0, -2}, {-1, -1}, {-2, -1}, {-2, 0}, {-2, 1}, {-1, 2}},
             BallType::Red);
    int wins = 0;
    room_.setCallbackWhenClassicGameWin([&] { ++wins; });
    room_.getLevelManager()->setMaxCandidateShootBallsCont(4);
    room_.beforeGameStart();
    room_.onGameStart();
    int waited = 0;
    while (!room_.isReadyToShoot() && waited < 1200) {
        frames(1);
        ++waited;
    }
    ASSERT_TRUE(room_.isReadyToShoot());
    const engine::Vec2 aim = scene(room_.getShooterPosition() + engine::Vec2(0, 3000));
    int shots = 0;
    while (!room_.isLevelWon() && shots < 30) {
        frames(60);
        room_.onTouchBegan(aim);
        room_.onTouchEnded(aim);
        if (room_.getShootBall() != nullptr) {
            ++shots;
        }
        for (int i = 0; i < 120 && room_.getShootBall() != nullptr; ++i) {
            frames(1);
        }
    }
    ASSERT_TRUE(room_.isLevelWon());
    EXPECT_EQ(room_.getShootCount(), shots);
    EXPECT_EQ(plate().getBallsCount(), 0);
    EXPECT_FLOAT_EQ(room_.getProgress(), 110.0f);
    EXPECT_EQ(room_.getCandidateBallsManager()->getCandidateBallsCount(), 0);
    EXPECT_FALSE(room_.isShootingEnabled());
    frames(100);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(shots, 2);
}
