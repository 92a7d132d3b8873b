/*
 * Checks the balls that fall out of play: their direction, speed, size, fading and return to the
 * pool. Each room or manager call appends one falling ball, which the test reads back through
 * last() and moves with tick. Heights follow start + v * t - 20000 * t * t, and sideways throws
 * alternate separately for each kind of drop.
 */
#include "PlayFieldFixture.h"

#include "src/playfield/Ball.h"
#include "src/playfield/DropBall.h"

#include "engine/sprites/Sprite.h"

#include <vector>

namespace {

class DropBallsTest : public PlayFieldFixture {
protected:
    DropBallsManager& drops() { return *room_.getDropBallsManager(); }
    // Needs a list that is not empty. The list holds pointers, so a reference taken here stays
    // good when later drops are appended.
    const DropBall& last() { return *drops().getDropBalls().back(); }

    static DropBallInfo info(BallType type, float scale = 1.0f)
    {
        DropBallInfo drop;
        drop.type = type;
        drop.position = engine::Vec2(1000.0f, 2000.0f);
        drop.relativeScale = scale;
        return drop;
    }
};

TEST_F(DropBallsTest, EachKindAlternatesSidesStartingLeft)
{
    engine::Random::setSystemRandomSource(engine::Random::scripted({99, 0, 0, 99}));
    room_.dropDanglingBall(info(BallType::Red));
    const DropBall& first = last();
    room_.dropColorRingBall(info(BallType::ColorSwitchRing));
    const DropBall& ring = last();
    room_.dropDanglingBall(info(BallType::Green));
    const DropBall& second = last();
    room_.dropDanglingBall(info(BallType::Blue));
    const DropBall& third = last();
    // This is the first drop of its kind, so it goes left although three dangling balls have
    // already alternated left, right, left.
    room_.dropInDangerOrNearWallBall(info(BallType::Blue));
    const DropBall& wind = last();
    drops().tick(1.0f / 60.0f);
    EXPECT_LT(first.getPosition().x, 1000.0f);
    EXPECT_LT(ring.getPosition().x, 1000.0f);
    EXPECT_GT(second.getPosition().x, 1000.0f);
    EXPECT_LT(third.getPosition().x, 1000.0f);
    EXPECT_LT(wind.getPosition().x, 1000.0f);
    // |vx| = 2000 + 2000 n1 / 100, vy = 5000 + 5000 n2 / 100: the first drew 99 then 0.
    const float t = 1.0f / 60.0f;
    EXPECT_NEAR(first.getPosition().y, 2000.0f + 5000.0f * t - 20000.0f * t * t, 0.01f);
    // The draw of 99 gives 2000 + 1980 = 3980, negative for left. The speed then fades by a fifth
    // per second, leaving about -3966.7 after one tick.
    EXPECT_NEAR(first.getHorizontalVelocity(), -3980.0f * (1.0f - 0.2f * t), 0.01f);
}

TEST_F(DropBallsTest, AFallLastsOneSecondThenTheBallGoesBackToThePool)
{
    DropBallInfo chocolate = info(BallType::Red);
    chocolate.covers.oneLayerChocolate = true;
    room_.dropDanglingBall(chocolate);
    Ball* ball = last().getBall();
    EXPECT_TRUE(ball->isCoveredByOneLayerChocolate());
    // A chocolate ball shows only its chocolate while it falls.
    EXPECT_EQ(ball->getSprite()->getOpacity(), 0);
    const size_t freeBefore = pool_.getFreeBallsCount(BallType::Red);
    // 1/64 is exact in binary, so 64 ticks add up to one second with no rounding error.
    for (int i = 0; i < 64; ++i) {
        drops().tick(1.0f / 64.0f);
    }
    // The ball that has finished falling stays in the list for one more tick, which removes it and
    // recycles its Ball. The assertion stops the test before last() could read an empty list.
    ASSERT_EQ(drops().getDropBalls().size(), 1u);
    EXPECT_FALSE(last().isFalling());
    EXPECT_EQ(ball->getBottomLayerChocolateSprite()->getOpacity(), 0);
    drops().tick(1.0f / 64.0f);
    EXPECT_TRUE(drops().getDropBalls().empty());
    EXPECT_FALSE(drops().isActive());
    EXPECT_EQ(pool_.getFreeBallsCount(BallType::Red), freeBefore + 1);
    EXPECT_FALSE(ball->isCoveredByChocolate());
}

TEST_F(DropBallsTest, AWaitingBallGrowsToFullSizeWhileItRisesAndFalls)
{
    room_.dropCandidateBall(info(BallType::Blue, 0.512f));
    Ball* ball = last().getBall();
    const float full = ball->getSpriteOriginalScale();
    EXPECT_FLOAT_EQ(ball->getSprite()->getScale(), full * 0.512f);
    // Halfway through the growth the scale is (0.512 + 1) / 2 = 0.756; after another 0.122 s it is
    // full size.
    drops().tick(0.122f);
    EXPECT_NEAR(ball->getSprite()->getScale(), full * 0.756f, full * 1e-4f);
    drops().tick(0.122f);
    EXPECT_FLOAT_EQ(ball->getSprite()->getScale(), full);
    // Thrown straight up: never sideways.
    EXPECT_EQ(last().getPosition().x, 1000.0f);
    EXPECT_GT(last().getPosition().y, 2000.0f);
}

TEST_F(DropBallsTest, AShotFallsAtFullSizeWithItsOwnVelocity)
{
    drops().dropShootBall(BallType::Green, engine::Vec2(0.0f, 0.0f), Vector(0.0f, -16000.0f), 0.3f);
    Ball* ball = last().getBall();
    EXPECT_FLOAT_EQ(ball->getSprite()->getScale(), ball->getSpriteOriginalScale());
    drops().tick(0.5f);
    // The throw gives -8000 and gravity -5000, so the ball ends at -13000.
    EXPECT_NEAR(last().getPosition().y, -16000.0f * 0.5f - 20000.0f * 0.25f, 0.1f);
    EXPECT_EQ(last().getPosition().x, 0.0f);
}

} // namespace
