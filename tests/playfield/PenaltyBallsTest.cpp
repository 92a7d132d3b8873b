/*
 * Follows penalty balls from their creation to their place on the plate. The balls already on the
 * plate decide which colours can be drawn, and the manager then picks start points outside the
 * plate and moves the balls on each tick. A ball that arrives joins the plate and leaves the
 * manager's list, so the last test counts both sides.
 */
#include "RoomFixture.h"

#include "src/playfield/PenaltyBall.h"
#include "src/playfield/PenaltyBallsManager.h"

#include "engine/platform/Random.h"

#include <cmath>

using PenaltyBallsTest = RoomFixture;

TEST_F(PenaltyBallsTest, ColoursComeFromThePlateAndStartPointsStayApart)
{
    addBalls({{0, 2}, {0, 3}}, BallType::Red);
    addBalls({{0, 4}}, BallType::Blue);
    addBalls({{0, 5}}, BallType::Skull);
    PenaltyBallsManager& manager = *room_.getPenaltyBallsManager();
    manager.addPenaltyBalls(10);
    ASSERT_EQ(manager.getPenaltyBalls().size(), 10u);
    const float d = VortelGameRoom::getCornerDistance();
    for (const auto& ball : manager.getPenaltyBalls()) {
        // The skull ball on the plate must not add its type to the draw.
        EXPECT_TRUE(ball->getType() == BallType::Red || ball->getType() == BallType::Blue);
        EXPECT_GE(ball->getStartRadius(), 1.1f * d - 1.0f);
        EXPECT_LE(ball->getStartRadius(), 1.4f * d);
        for (const auto& other : manager.getPenaltyBalls()) {
            if (other != ball) {
                EXPECT_GT((other->getPositionInRoom() - ball->getPositionInRoom()).lengthSquared(),
                          manager.getMinimumStartGapSquare());
            }
        }
    }
}

TEST_F(PenaltyBallsTest, NoBasicColourMeansNoPenaltyBalls)
{
    // Black and skull are not basic colours, so there is nothing to draw from and the request for
    // 6 yields none.
    addBalls({{0, 2}}, BallType::Black);
    addBalls({{0, 3}}, BallType::Skull);
    room_.addPenaltyBalls(6);
    EXPECT_TRUE(room_.getPenaltyBallsManager()->getPenaltyBalls().empty());
}

TEST_F(PenaltyBallsTest, TheStartPointSearchGivesUpAfterBoundedAttempts)
{
    addBalls({{0, 2}}, BallType::Red);
    // Every draw is the same: every start point collides with the first one, yet all are placed.
    engine::Random::setSystemRandomSource(engine::Random::scripted({42}));
    room_.addPenaltyBalls(3);
    const auto& balls = room_.getPenaltyBallsManager()->getPenaltyBalls();
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(balls.front()->getPositionInRoom(), balls.back()->getPositionInRoom());
}

TEST_F(PenaltyBallsTest, FlightStepsAreFixedAndBallsAttachThenLeave)
{
    addBalls({{0, 2}, {1, 2}, {2, 1}, {2, 0}, {2, -1}, {1, -1}, {0, -2}, {-1, -1}, {-2, -1}, {-2, 0}, {-2, 1}, {-1, 2}},
             BallType::Green);
    PenaltyBallsManager& manager = *room_.getPenaltyBallsManager();
    manager.addPenaltyBalls(1);
    PenaltyBall& ball = *manager.getPenaltyBalls().front();
    const float step = PenaltyBall::getDeltaTime();
    EXPECT_FLOAT_EQ(step, kR / VortelGameRoom::kShootSpeed);
    manager.tick(0.05f);
    // Flight advances in whole steps and the rest waits for the next tick: with a step of 0.02, a
    // tick of 0.05 would give 2 steps and leave 0.01.
    const int steps = static_cast<int>(0.05f / step);
    EXPECT_NEAR(ball.getElapsedTime(), steps * step, 1e-6f);
    EXPECT_NEAR(ball.getUnsteppedTime(), 0.05f - steps * step, 1e-6f);
    frames(120);
    EXPECT_FALSE(manager.isActive());
    EXPECT_TRUE(manager.getPenaltyBalls().empty());
    // The 12 green balls form a closed ring, and the arriving ball joins it without bursting
    // anything: 12 + 1.
    EXPECT_EQ(plate().getBallsCount(), 13);
}
