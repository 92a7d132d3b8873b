/*
 * Checks the balls and covers that react to a hit: colour rings, shutters, bats and expanding
 * chocolate. A test sets up cells with put(), hits one with shootWest(), and reads the new state
 * from the balls and from the plate's cell sets, which must agree. Rings, shutters and swaps take
 * time, so tickPlate() carries them to their end, while some results, such as a ringed ball's new
 * type, hold at once. Tests where chance could decide the outcome script the random source first.
 */
#include "PlateTestHelpers.h"
#include "PlayFieldFixture.h"

#include "src/playfield/Ball.h"
#include "src/playfield/DropBall.h"

#include "engine/sprites/Sprite.h"

#include <vector>

namespace {

class SpecialBallsTest : public PlayFieldFixture {
protected:
    // The default is an empty set of covers, so a plain ball goes through the same addBall() path
    // as a covered one.
    Ball* put(int row, int column, BallType type, BallCoverInfo covers = {})
    {
        return plate().addBall(row, column, type, &covers);
    }

    static BallCoverInfo ring()
    {
        BallCoverInfo covers;
        covers.colorSwitchRing = true;
        return covers;
    }

    // The shutter is present either way; `opened` only sets its starting state, which each hit
    // then toggles.
    static BallCoverInfo shutter(bool opened)
    {
        BallCoverInfo covers;
        covers.shutter = true;
        covers.shutterOpened = opened;
        return covers;
    }

    static BallCoverInfo chocolate()
    {
        BallCoverInfo covers;
        covers.oneLayerChocolate = true;
        return covers;
    }

    static BallCoverInfo expand()
    {
        BallCoverInfo covers;
        covers.expandChocolate = true;
        return covers;
    }

    // A shot moving west onto the ball of (row, column); returns the burst count.
    int shootWest(int row, int column, BallType type)
    {
        // A shot going west meets the east side of its target, so it comes to rest one column
        // higher: a hit on (0, 3) attaches at (0, 4).
        const Vector west = unitDirection(-1.0f, 0.0f);
        PlateCell* hit = plate().getCell(row, column);
        // Starts at -1, so that a plate call which never sets the count cannot pass for a shot
        // that burst nothing.
        int burst = -1;
        plate().onShootBallHitPlateBall(hit, contactPoint(hit, west), type, west, burst);
        return burst;
    }

    void tickPlate(float seconds)
    {
        // Steps of 1/64 s are exact in binary, so sums have no drift and a test can stop one tick
        // before an end: 0.234375 s is 15 ticks, 0.015625 s is one. The 0.5 rounds to the nearest
        // count.
        for (int i = 0; i < static_cast<int>(seconds * 64.0f + 0.5f); ++i) {
            plate().tick(1.0f / 64.0f);
        }
    }
};

TEST_F(SpecialBallsTest, TheNextColourOfARingIsTheNextLargerOnThePlate)
{
    // An empty plate offers no colour at all, so the answer is None and not the colour passed in.
    EXPECT_EQ(plate().getNextTypeOfColorSwitch(BallType::Red), BallType::None);
    put(0, 2, BallType::Red);
    put(0, 3, BallType::Green);
    put(0, 4, BallType::Blue);
    const struct {
        BallType from, to;
    } rows[] = {{BallType::Red, BallType::Green},
                {BallType::Green, BallType::Blue},
                {BallType::Blue, BallType::Red},
                {BallType::Yellow, BallType::Red}};
    // Blue has nothing larger on the plate and wraps round to the smallest, red. Yellow is not on
    // the plate itself, yet follows the same rule.
    for (const auto& row : rows) {
        EXPECT_EQ(plate().getNextTypeOfColorSwitch(row.from), row.to);
    }
    plate().removeBall(plate().getCell(0, 3));
    EXPECT_EQ(plate().getNextTypeOfColorSwitch(BallType::Blue), BallType::Red);
}

TEST_F(SpecialBallsTest, RingsSwitchOnEveryHitAndFallOffWhenOneColourIsLeft)
{
    Ball* ringed = put(0, 2, BallType::Red, ring());
    put(1, 2, BallType::Blue);
    EXPECT_EQ(shootWest(0, 2, BallType::Blue), 0);
    EXPECT_TRUE(plate().isSwitchingColor());
    // The type changes at the hit; only the look lags behind. The new sprite starts invisible
    // while the fading sprite shows the old colour.
    EXPECT_EQ(ringed->getType(), BallType::Blue);
    EXPECT_EQ(ringed->getSprite()->getOpacity(), 0);
    ASSERT_NE(ringed->getFadingSprite(), nullptr);

    // Ticks the ball alone, so the plate's own clock does not move and the full 1.5 s still lie
    // ahead. The values fit a one second fade with fractions cut off: 255 * 0.75 = 191.25 gives
    // 191, and 255 * 0.25 = 63.75 gives 63.
    ringed->tickColorSwitching(0.25f);
    EXPECT_EQ(ringed->getFadingSprite()->getOpacity(), 191);
    EXPECT_EQ(ringed->getSprite()->getOpacity(), 63);
    EXPECT_EQ(ringed->getColorSwitchPlateSprite()->getOpacity(), 127);
    EXPECT_FLOAT_EQ(ringed->getColorSwitchPlateSprite()->getRotation(), 90.0f);
    EXPECT_TRUE(ringed->getColorSwitchRingSprite()->isVisible());

    tickPlate(0.5f);
    // A second hit while switching does not restart it: it still ends 1.5 s after the first.
    put(0, 4, BallType::Black);
    EXPECT_EQ(shootWest(0, 4, BallType::Blue), 0);
    // 32 ticks have passed already; these 62 make 94, and the last two below reach 96, which is
    // 1.5 s.
    tickPlate(0.96875f);
    EXPECT_TRUE(plate().isSwitchingColor());
    EXPECT_EQ(plate().getColorSwitchRingCells().size(), 1u);
    tickPlate(0.03125f);
    EXPECT_FALSE(plate().isSwitchingColor());
    EXPECT_EQ(ringed->getSprite()->getOpacity(), 255);
    EXPECT_EQ(ringed->getFadingSprite()->getOpacity(), 0);
    // Blue is the only colour now: the ring falls as a ball of its own.
    EXPECT_FALSE(ringed->isCoveredByColorSwitchRing());
    EXPECT_TRUE(plate().getColorSwitchRingCells().empty());
    const auto& falling = room_.getDropBallsManager()->getDropBalls();
    ASSERT_EQ(falling.size(), 1u);
    EXPECT_EQ(falling.front()->getBall()->getType(), BallType::ColorSwitchRing);
}

TEST_F(SpecialBallsTest, ShuttersToggleOnEveryHitAndKeepClosedBallsOutOfGroups)
{
    Ball* closed = put(0, 3, BallType::Red, shutter(false));
    Ball* open = put(-1, 2, BallType::Green, shutter(true));
    put(0, 2, BallType::Red);
    // The shot attaches at (0, 4) in line with two reds, which would make a group of three. The
    // closed shutter on the middle one breaks it, so nothing bursts.
    EXPECT_EQ(shootWest(0, 3, BallType::Red), 0);
    EXPECT_TRUE(plate().isSwitchingShutter());
    tickPlate(0.25f);
    // This second hit comes half way through the toggle. It neither restarts nor reverses it: both
    // shutters finish 0.5 s after the first hit, at 16 + 15 + 1 ticks, and the state flips only at
    // the end.
    shootWest(0, 4, BallType::Yellow);
    tickPlate(0.234375f);
    EXPECT_FALSE(closed->isShutterOpened());
    tickPlate(0.015625f);
    EXPECT_FALSE(plate().isSwitchingShutter());
    EXPECT_TRUE(closed->isShutterOpened());
    EXPECT_FALSE(open->isShutterOpened());
    EXPECT_EQ(closed->getShutterFrameIndex(), 0);
    EXPECT_EQ(open->getShutterFrameIndex(), Ball::kShutterFrameCount - 1);
}

TEST_F(SpecialBallsTest, BatsTakeTheirPlaceWithAFreeColourNeighbour)
{
    engine::Random::setSystemRandomSource(engine::Random::scripted({0}));
    // The bat at (0, 3) may take (0, 4) only: (1, 3) has chocolate, (1, 4) a ring, (-1, 3) is black.
    put(0, 2, BallType::Green);
    put(0, 3, BallType::Bat);
    put(0, 4, BallType::Red, shutter(false));
    put(1, 3, BallType::Blue, chocolate());
    put(1, 4, BallType::Blue, ring());
    put(-1, 3, BallType::Black);
    // A second bat next to (0, 4) cannot take it in the same pass.
    put(0, 5, BallType::Bat);
    plate().tryToSwapBatBallWithNeighbourBalls();
    EXPECT_EQ(plate().getCell(0, 3)->getBall()->getType(), BallType::Red);
    // Covers travel with their ball: the shutter is now at (0, 3), and the plate's shutter set has
    // to follow.
    EXPECT_TRUE(plate().getCell(0, 3)->isBallCoveredByShutter());
    EXPECT_EQ(plate().getCell(0, 4)->getBall()->getType(), BallType::Bat);
    EXPECT_EQ(plate().getCell(0, 5)->getBall()->getType(), BallType::Bat);
    EXPECT_EQ(plate().getBatCells(), (RoundPlate::CellSet{plate().getCell(0, 4), plate().getCell(0, 5)}));
    EXPECT_EQ(plate().getBatSwappedCells(), RoundPlate::CellSet{plate().getCell(0, 3)});
    EXPECT_EQ(plate().getShutterCells(), RoundPlate::CellSet{plate().getCell(0, 3)});
    Ball* bat = plate().getCell(0, 4)->getBall();
    // The cells have already exchanged their balls; what still runs is the sprites' move, which
    // ends on the new cell's position within half a second.
    EXPECT_TRUE(bat->isSwappingWithNeighbour());
    tickPlate(0.5f);
    EXPECT_FALSE(bat->isSwappingWithNeighbour());
    EXPECT_EQ(bat->getSprite()->getPosition(), plate().getCell(0, 4)->getPositionInScene());
}

TEST_F(SpecialBallsTest, OnlyAShotThatBurstsNothingMovesBats)
{
    put(0, 2, BallType::Red);
    put(0, 3, BallType::Red);
    put(-1, 2, BallType::Bat);
    put(-1, 3, BallType::Green);
    // The two reds and the shot make the three. As the shot burst something, the bat keeps its
    // cell.
    EXPECT_EQ(shootWest(0, 3, BallType::Red), 3);
    EXPECT_EQ(plate().getCell(-1, 2)->getBall()->getType(), BallType::Bat);
    // Lets the queued work of the burst finish before the next shot. With the reds gone, green is
    // the bat's only neighbour, so no random source needs scripting.
    runQueue(30);
    EXPECT_EQ(shootWest(-1, 3, BallType::Blue), 0);
    EXPECT_EQ(plate().getCell(-1, 2)->getBall()->getType(), BallType::Green);
}

TEST_F(SpecialBallsTest, ExpandChocolateGrowsByOneButNeverOverTheLastHitOrAttachedBall)
{
    engine::Random::setSystemRandomSource(engine::Random::scripted({0}));
    put(0, 2, BallType::Green, expand());
    put(1, 2, BallType::Blue);
    put(0, 3, BallType::Yellow);
    // The shot hits (0, 3) and attaches at (0, 4); only (1, 2) may be covered.
    EXPECT_EQ(shootWest(0, 3, BallType::Red), 0);
    // The shot has to come first: it leaves behind the two cells which the growth below must
    // spare.
    EXPECT_EQ(plate().getLastHitCell(), plate().getCell(0, 3));
    EXPECT_EQ(plate().getLastAttachedCell(), plate().getCell(0, 4));
    plate().tryToExpandChocolateWhenNoBallsAreBursted();
    EXPECT_TRUE(plate().getCell(1, 2)->isBallCoveredByExpandChocolate());
    EXPECT_FALSE(plate().getCell(0, 3)->isBallCoveredByExpandChocolate());
    EXPECT_EQ(plate().getExpandChocolateCells().size(), 2u);
    // Nothing left to reach but the protected cells: no growth.
    plate().tryToExpandChocolateWhenNoBallsAreBursted();
    EXPECT_EQ(plate().getExpandChocolateCells().size(), 2u);
}

TEST_F(SpecialBallsTest, AHitTakesExpandChocolateOffTheHitBall)
{
    put(0, 2, BallType::Green, expand());
    shootWest(0, 2, BallType::Red);
    EXPECT_FALSE(plate().getCell(0, 2)->isBallCoveredByExpandChocolate());
    EXPECT_TRUE(plate().getExpandChocolateCells().empty());
}

} // namespace
