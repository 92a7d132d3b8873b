/*
 * Checks the queue of balls waiting to be shot: where its slots lie, how teams shrink and refill,
 * and what happens when a colour leaves the plate or the level is won. Each test puts balls on the
 * plate before startShooting builds the first team, then drives the manager directly. Balls that
 * leave the queue unshot are counted in the drop manager, and penalty balls in their own manager.
 */
#include "RoomFixture.h"

#include "src/playfield/Ball.h"
#include "src/playfield/CandidateBall.h"
#include "src/playfield/DropBallsManager.h"
#include "src/playfield/PenaltyBallsManager.h"

using CandidateBallsTest = RoomFixture;

TEST_F(CandidateBallsTest, SlotsShrinkByFourFifthsUpToTheFifth)
{
    const CandidateBallsManager& manager = *room_.getCandidateBallsManager();
    const engine::Vec2 shooter = room_.getShooterPosition();
    EXPECT_EQ(manager.getSlot(0).position, shooter);
    // The first gap is 1.96 radii and the next is 0.8 of it, 1.568, so slot 2 lies at 1.96 + 1.568
    // = 3.528 radii from the shooter.
    EXPECT_NEAR(manager.getSlot(1).position.x - shooter.x, 1.96f * kR, 1e-2f);
    EXPECT_NEAR(manager.getSlot(2).position.x - shooter.x, 3.528f * kR, 1e-2f);
    EXPECT_FLOAT_EQ(manager.getSlot(5).scale, 0.8f * 0.8f * 0.8f * 0.8f * 0.8f);
    EXPECT_FLOAT_EQ(manager.getSlot(15).scale, manager.getSlot(5).scale);
}

TEST_F(CandidateBallsTest, TeamsShrinkRefillOnBurstsAndBringPenaltiesWhenEmpty)
{
    addBalls({{0, 2}, {0, 3}, {0, 4}}, BallType::Green);
    room_.getLevelManager()->setPenaltyBallsCont(2);
    startShooting(3);
    CandidateBallsManager& manager = *room_.getCandidateBallsManager();
    // Plays one shot: the front ball leaves, then the manager hears whether the shot burst
    // anything. A burst earns a replacement, so the count holds at 2; without one it falls by one.
    const auto shot = [&](bool burst) {
        manager.destroyFirstWaitingBall();
        manager.updateCandidateBallsWhenShootBallAttachedToPlate(burst);
        return manager.getCandidateBallsCount();
    };
    EXPECT_EQ(manager.getCandidateBallsCount(), 3);
    EXPECT_EQ(shot(false), 2);
    EXPECT_EQ(shot(true), 2);
    EXPECT_EQ(shot(false), 1);
    EXPECT_TRUE(room_.getPenaltyBallsManager()->getPenaltyBalls().empty());
    // The last ball goes without a burst: two penalty balls, then a team one smaller than before.
    EXPECT_EQ(shot(false), 2);
    EXPECT_EQ(room_.getPenaltyBallsManager()->getPenaltyBalls().size(), 2u);
    EXPECT_EQ(manager.getNextTeamSize(), 1);
    // After a team of one the size is full again.
    EXPECT_EQ(shot(false), 1);
    EXPECT_EQ(shot(false), 1);
    EXPECT_EQ(manager.getNextTeamSize(), 3);
    EXPECT_EQ(shot(false), 3);
}

TEST_F(CandidateBallsTest, ShowUpDelaysAndTheHitWallBallAtTheFront)
{
    addBalls({{0, 2}}, BallType::Green);
    startShooting(6);
    CandidateBallsManager& manager = *room_.getCandidateBallsManager();
    // Each gap between delays is 0.9 of the one before: 0.05, 0.045, 0.0405, 0.03645, 0.032805.
    // The values here are their running sums.
    const float expected[] = {0.0f, 0.05f, 0.095f, 0.1355f, 0.17195f, 0.204755f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(manager.getWaitingTeam()[i]->getShowUpDelay(), expected[i], 1e-6f) << i;
    }
    // The show-up animation has to finish first, or the positions compared below would still be
    // changing.
    frames(120);
    EXPECT_FALSE(manager.isAnimating());
    const engine::Vec2 second = manager.getWaitingTeam()[1]->getPositionInRoom();
    manager.addHitWallBallToWaitingTeamFront(BallType::Green);
    EXPECT_EQ(manager.getCandidateBallsCount(), 7);
    EXPECT_EQ(manager.getWaitingTeam()[0]->getPositionInRoom(), manager.getSlot(0).position);
    EXPECT_FLOAT_EQ(manager.getWaitingTeam()[0]->getRelativeScale(), 1.0f);
    // The ball that was at index 1 is now at index 2 but has not jumped: right after the insertion
    // it is still where it was.
    EXPECT_EQ(manager.getWaitingTeam()[2]->getPositionInRoom(), second);
}

TEST_F(CandidateBallsTest, AWaitingColourGoneFromThePlateIsSwappedAndFalls)
{
    addBalls({{0, 2}}, BallType::Red);
    addBalls({{0, 3}}, BallType::Blue);
    startShooting(2);
    frames(60);
    CandidateBallsManager& manager = *room_.getCandidateBallsManager();
    manager.addHitWallBallToWaitingTeamFront(BallType::Red);
    size_t reds = 0;
    // The colours of the first two waiting balls are not fixed by the test, so the reds are
    // counted. The ball just added makes that at least one.
    for (const auto& ball : manager.getWaitingTeam()) {
        reds += ball->getType() == BallType::Red ? 1 : 0;
    }
    plate().removeBall(plate().getCell(0, 2));
    // Only blue is left: every red waiting ball turns blue and a red one falls.
    const size_t falling = room_.getDropBallsManager()->getDropBalls().size();
    manager.onPlateShootBallTypesUpdated();
    for (const auto& ball : manager.getWaitingTeam()) {
        EXPECT_EQ(ball->getType(), BallType::Blue);
    }
    EXPECT_EQ(room_.getDropBallsManager()->getDropBalls().size(), falling + reds);
    // With an empty plate nothing is replaced.
    plate().removeBall(plate().getCell(0, 3));
    manager.addHitWallBallToWaitingTeamFront(BallType::Red);
    manager.onPlateShootBallTypesUpdated();
    EXPECT_EQ(manager.getFirstWaitingBallType(), BallType::Red);
}

TEST_F(CandidateBallsTest, AllCandidatesDropOnAWin)
{
    addBalls({{0, 2}}, BallType::Green);
    startShooting(4);
    room_.getCandidateBallsManager()->dropAllCandidateBalls();
    EXPECT_EQ(room_.getCandidateBallsManager()->getCandidateBallsCount(), 0);
    EXPECT_EQ(room_.getDropBallsManager()->getDropBalls().size(), 4u);
    // An empty queue answers Red, although the plate holds nothing but green.
    EXPECT_EQ(room_.getCandidateBallsManager()->getFirstWaitingBallType(), BallType::Red);
}
