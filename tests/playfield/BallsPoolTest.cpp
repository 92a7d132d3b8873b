/*
 * Checks how balls are handed out by type, recycled and used again, and how chocolate, rings and
 * shutters behave on one ball. A ball comes from getBall with optional cover data, changes through
 * its own methods and returns through recycleBall, which files it under its current type and
 * strips its covers. The created and free counts tell reuse apart from a new allocation.
 */
#include "PlayFieldFixture.h"

#include "src/playfield/Ball.h"

using BallsPoolTest = PlayFieldFixture;
using BallTest = PlayFieldFixture;

TEST_F(BallsPoolTest, ReusesBallsPerTypeFirstInFirstOut)
{
    Ball* a = pool_.getBall(BallType::Red, nullptr);
    Ball* b = pool_.getBall(BallType::Red, nullptr);
    EXPECT_EQ(pool_.getCreatedBallsCount(), 2);
    pool_.recycleBall(a);
    pool_.recycleBall(b);
    // Recycling null is accepted and adds nothing, so the free count stays at 2.
    pool_.recycleBall(nullptr);
    EXPECT_EQ(pool_.getFreeBallsCount(BallType::Red), 2u);
    // The free list is a queue: a went in first and comes out first. Both requests are served from
    // it, which is why the created count is 3 and not 5 once the green ball is made.
    EXPECT_EQ(pool_.getBall(BallType::Red, nullptr), a);
    EXPECT_EQ(pool_.getBall(BallType::Red, nullptr), b);
    // Another type never takes a red ball.
    Ball* green = pool_.getBall(BallType::Green, nullptr);
    EXPECT_NE(green, a);
    EXPECT_EQ(green->getType(), BallType::Green);
    EXPECT_EQ(pool_.getCreatedBallsCount(), 3);
    EXPECT_EQ(pool_.getBall(BallType::None, nullptr), nullptr);
}

TEST_F(BallsPoolTest, PrebufferMakesSixtyBalls)
{
    pool_.prebufferBalls();
    EXPECT_EQ(pool_.getCreatedBallsCount(), 60);
    for (BallType type : {BallType::Red, BallType::Green, BallType::Blue}) {
        EXPECT_EQ(pool_.getFreeBallsCount(type), 20u);
    }
    // Taking 20 drains the blue list exactly, and the total staying at 60 shows that no request
    // made a new ball.
    for (int i = 0; i < 20; ++i) {
        pool_.getBall(BallType::Blue, nullptr);
    }
    EXPECT_EQ(pool_.getCreatedBallsCount(), 60);
}

TEST_F(BallsPoolTest, RecycledBallGoesToTheListOfItsNewType)
{
    Ball* red = pool_.getBall(BallType::Red, nullptr);
    // The type changes while the ball is in use, so recycling has to go by its present type.
    // Otherwise a later request for red could return a virus ball.
    red->changeToVirusBall();
    pool_.recycleBall(red);
    EXPECT_EQ(pool_.getFreeBallsCount(BallType::Red), 0u);
    EXPECT_EQ(pool_.getFreeBallsCount(BallType::Virus), 1u);
    EXPECT_EQ(pool_.getBall(BallType::Virus, nullptr), red);
}

TEST_F(BallsPoolTest, AppliesOnlyTheFirstCoverAndResetsOnRecycle)
{
    struct Row {
        BallType type;
        BallCoverInfo covers;
        bool one, two, expand, ring, shutter, opened;
    };
    auto covers = [](bool one, bool two, bool expand, bool ring, bool shutter, bool opened) {
        BallCoverInfo c;
        c.oneLayerChocolate = one;
        c.twoLayerChocolate = two;
        c.expandChocolate = expand;
        c.colorSwitchRing = ring;
        c.shutter = shutter;
        c.shutterOpened = opened;
        return c;
    };
    // Where a row asks for several covers, one wins: single chocolate over the shutter, expanding
    // chocolate over two layers, two layers over the ring, the ring over the shutter. Black takes
    // no chocolate.
    const Row rows[] = {
        {BallType::Red, covers(true, false, false, false, true, true), true, false, false, false, false, true},
        {BallType::Black, covers(true, false, false, false, false, true), false, false, false, false, false, true},
        {BallType::Blue, covers(false, true, true, false, false, true), false, false, true, false, false, true},
        {BallType::Green, covers(false, true, false, true, false, true), false, true, false, false, false, true},
        {BallType::Yellow, covers(false, false, false, true, true, true), false, false, false, true, false, true},
        {BallType::Gray, covers(false, false, false, false, true, false), false, false, false, false, true, false},
        // A shutter is not a colour cover: any ball can wear it.
        {BallType::Skull, covers(false, false, false, false, true, true), false, false, false, false, true, true},
    };
    for (const Row& row : rows) {
        Ball* ball = pool_.getBall(row.type, &row.covers);
        EXPECT_EQ(ball->isCoveredByOneLayerChocolate(), row.one) << static_cast<int>(row.type);
        EXPECT_EQ(ball->isCoveredByTwoLayerChocolate(), row.two) << static_cast<int>(row.type);
        EXPECT_EQ(ball->isCoveredByExpandChocolate(), row.expand) << static_cast<int>(row.type);
        EXPECT_EQ(ball->isCoveredByColorSwitchRing(), row.ring) << static_cast<int>(row.type);
        EXPECT_EQ(ball->isCoveredByShutter(), row.shutter) << static_cast<int>(row.type);
        EXPECT_EQ(ball->isShutterOpened(), row.opened) << static_cast<int>(row.type);
        // The pool keeps the object, so the pointer can still be read after recycling. The Gray
        // row gives the last check its weight: its shutter went in closed and must come back open.
        pool_.recycleBall(ball);
        EXPECT_FALSE(ball->isCoveredByChocolate());
        EXPECT_FALSE(ball->isCoveredByColorSwitchRing());
        EXPECT_FALSE(ball->isCoveredByShutter());
        EXPECT_TRUE(ball->isShutterOpened());
    }
}

TEST_F(BallTest, ChocolateLayersComeOffOneByOne)
{
    BallCoverInfo two;
    two.twoLayerChocolate = true;
    Ball* ball = pool_.getBall(BallType::Purple, &two);
    // With two layers on, this call has no effect: the second layer has to come off first.
    ball->removeBottomLayerChocolate();
    EXPECT_TRUE(ball->isCoveredByTwoLayerChocolate());
    ball->removeSecondLayerChocolate();
    EXPECT_FALSE(ball->isCoveredByTwoLayerChocolate());
    EXPECT_TRUE(ball->isCoveredByOneLayerChocolate());
    ball->removeBottomLayerChocolate();
    EXPECT_FALSE(ball->isCoveredByChocolate());
    ball->setIsCoveredByColorSwitchRing();
    EXPECT_TRUE(ball->isCoveredByColorSwitchRing());
}

TEST_F(BallTest, ShutterSwitchingFrames)
{
    BallCoverInfo shutter;
    shutter.shutter = true;
    Ball* ball = pool_.getBall(BallType::Red, &shutter);
    ball->startSwitchingShutter();
    // The expected frames fit 9 * t cut to an integer: 0.45 gives 0, 4.5 gives 4 and 9 gives 9.
    // Frame 0 belongs to the open shutter and frame 9 to the closed one.
    const struct {
        float t;
        int frame;
    } fromOpen[] = {{0.05f, 0}, {0.5f, 4}, {1.0f, 9}};
    for (const auto& step : fromOpen) {
        ball->tickShutterSwitching(step.t);
        EXPECT_EQ(ball->getShutterFrameIndex(), step.frame) << step.t;
    }
    EXPECT_FALSE(ball->isShutterOpened());
    // Starting again from the closed state runs the frames backwards, so the index has to stay at
    // 9 until the first tick.
    ball->startSwitchingShutter();
    EXPECT_EQ(ball->getShutterFrameIndex(), 9);
    ball->tickShutterSwitching(0.5f);
    EXPECT_EQ(ball->getShutterFrameIndex(), 4);
    ball->tickShutterSwitching(1.0f);
    EXPECT_EQ(ball->getShutterFrameIndex(), 0);
    EXPECT_TRUE(ball->isShutterOpened());
}

TEST(BallColorTest, OnlyBasicBallsHaveColours)
{
    EXPECT_EQ(Ball::getBallColor(BallType::Red), engine::Color3B(255, 50, 50));
    EXPECT_EQ(Ball::getBallColor(BallType::Blue), engine::Color3B(0, 150, 255));
    EXPECT_EQ(Ball::getBallColor(BallType::Gray), engine::Color3B(200, 200, 200));
    EXPECT_EQ(Ball::getBallColor(BallType::Black), engine::Color3B(0, 0, 0));
    EXPECT_EQ(Ball::getBallColor(BallType::None), engine::Color3B(0, 0, 0));
}
