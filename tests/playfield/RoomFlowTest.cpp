/*
 * Drives a whole room through its own operations, from game start to aiming, shooting and
 * rotation, and checks what the room reports after each step. Balls go onto the plate first,
 * because onGameStart takes the count that progress is measured from. After that startShooting
 * sets the team size and enables shooting, and frames advances the room and the deferred-call
 * queue together where time matters.
 */
#include "RoomFixture.h"

#include "src/playfield/AimingLaser.h"
#include "src/playfield/ShootBall.h"

#include "engine/sprites/Sprite.h"

using RoomFlowTest = RoomFixture;

TEST_F(RoomFlowTest, BannerSplitOfTheMargins)
{
    // Scene width 720: the room is 960 high; a 160 dpi banner is 50 high with a gap of 10.
    struct Row {
        float windowHeight;
        bool space;
        float top;
        float bottom;
    };
    const Row rows[] = {
        {1000.0f, false, 20.0f, 20.0f},  // margins of 20: 2m - g = 30 < 50
        {1020.0f, true, 60.0f, 60.0f},   // margin 30 fits the banner only across both margins
        {1200.0f, true, 120.0f, 120.0f}, // margin 120 > 60: both walls keep it
    };
    int calls = 0;
    room_.setCallbackWhenWallsHeightChosen([&](float, float) { ++calls; });
    for (const Row& row : rows) {
        room_.calculateBannerParameters(engine::Size(720.0f, row.windowHeight), 160.0f);
        EXPECT_EQ(room_.hasBannerSpace(), row.space) << row.windowHeight;
        // A 1020 window leaves margins of 60 in all, and 60 - 10 = 50 just fits the banner. The
        // bottom wall then takes the whole 60 and the top wall gets 0.
        if (row.windowHeight == 1020.0f) {
            EXPECT_FLOAT_EQ(room_.getBottomWallHeight(), 60.0f);
            EXPECT_FLOAT_EQ(room_.getTopWallHeight(), 0.0f);
            EXPECT_FLOAT_EQ(room_.getBannerPoint().y, 1020.0f - 30.0f + 30.0f);
        } else {
            EXPECT_FLOAT_EQ(room_.getTopWallHeight(), row.top);
            EXPECT_FLOAT_EQ(room_.getBottomWallHeight(), row.bottom);
        }
    }
    // One call per calculation, including the one that finds no space for a banner.
    EXPECT_EQ(calls, 3);
}

TEST_F(RoomFlowTest, ProgressFollowsTheCountNeverBelowZero)
{
    addBalls({{0, 2}, {0, 3}, {0, 4}, {0, 5}}, BallType::Red);
    room_.onGameStart();
    EXPECT_EQ(room_.getInitialBallsCount(), 4);
    plate().removeBall(plate().getCell(0, 2));
    // Three of the four starting balls remain: (4 - 3) / 4 is 25 percent.
    EXPECT_FLOAT_EQ(room_.getProgress(), 25.0f);
    addBalls({{0, 2}, {0, 6}, {0, 7}}, BallType::Red);
    // Six balls against the starting four would give (4 - 6) / 4, or -50 percent, which is held at
    // 0.
    EXPECT_FLOAT_EQ(room_.getProgress(), 0.0f);
}

TEST_F(RoomFlowTest, ReadyOnceAndTheGuideHandAfterThreeSecondsOfAnEmptyPlate)
{
    addBalls({{0, 2}}, BallType::Red);
    int shownUp = 0;
    room_.setCallbackWhenPlateIsShownUp([&] { ++shownUp; });
    startShooting(2);
    room_.readyToShootWhenGameStart();
    EXPECT_EQ(shownUp, 1);
    EXPECT_EQ(room_.getCandidateBallsManager()->getCandidateBallsCount(), 2);
    plate().removeBall(plate().getCell(0, 2));
    // 179 frames are about 2.98 s and two more make 3.02 s, so rounding in the summed frame times
    // cannot decide the result.
    frames(179);
    EXPECT_FALSE(room_.isGuideHandShown());
    frames(2);
    EXPECT_TRUE(room_.isGuideHandShown());
}

TEST_F(RoomFlowTest, DisablingShootingDropsTheShotAndTheTeamMovesOn)
{
    addBalls({{0, 2}}, BallType::Red);
    startShooting(3);
    room_.getCandidateBallsManager()->destroyFirstWaitingBall();
    room_.createNewShootBall(BallType::Red);
    const engine::Vec2 start = room_.getShooterPosition();
    room_.getShootBall()->shoot({Segment(start, start + engine::Vec2(0, 3000)), Segment()});
    room_.disableShooting();
    EXPECT_EQ(room_.getShootBall(), nullptr);
    // Three less the one destroyed above: the dropped shot does not go back to the team.
    EXPECT_EQ(room_.getCandidateBallsManager()->getCandidateBallsCount(), 2);
    room_.enableShooting();
    EXPECT_TRUE(room_.isShootingEnabled());
    room_.disableShootingWhenHitSkull();
    EXPECT_FALSE(room_.isShootingEnabled());
}

TEST_F(RoomFlowTest, ARotatedPlateRetestsTheLaserPathWhileAiming)
{
    // Row -2, column 0 lies straight below the centre, in the way of a shot aimed upwards.
    addBalls({{-2, 0}}, BallType::Red);
    room_.enableShooting();
    room_.activateLaserAiming();
    room_.onTouchBegan(scene(room_.getShooterPosition() + engine::Vec2(0, 3000)));
    ASSERT_TRUE(room_.isAimingActive());
    EXPECT_EQ(room_.getAimingLaser()->getSlotsCount(), 1);
    // Turned half a turn, the ball moves above the hexagon: the laser now ends at the hexagon.
    plate().setAngle(3.14159265f);
    plate().rotateByImpulse();
    room_.onPlateIsRotated();
    // No new touch is sent, so onPlateIsRotated itself must retest the path. The end has to fall
    // between the hexagon's flat side, about 2.46 ball radii below the centre, and its collision
    // corner radius, about 3.42, with one unit of slack.
    ASSERT_EQ(room_.getAimingLaser()->getSlotsCount(), 1);
    EXPECT_LT(room_.getAimingLaser()->getSlot(0).segment.end.y,
              -plate().getCenterHexagon().getHexagonRadius() * PlateCell::kRowFactor + 1.0f);
    EXPECT_GT(room_.getAimingLaser()->getSlot(0).segment.end.y,
              -plate().getCenterHexagon().getCollisionRadius() - 1.0f);
}

TEST_F(RoomFlowTest, DebugLevel)
{
    room_.loadLevelDataForDebug();
    EXPECT_EQ(plate().getBallsCount(), 3);
    EXPECT_TRUE(plate().getCell(0, 2)->isBallShutterOpened());
    EXPECT_FALSE(plate().getCell(0, 4)->isBallShutterOpened());
    EXPECT_EQ(room_.getLevelManager()->getNewCandidateBall(), BallType::Green);
}
