/*
 * Drives the plate through hits by shots and penalty balls and checks what follows: which cell the
 * ball takes, which group bursts, which balls drop and when. A hit decides the burst and drop sets
 * at once, but the balls leave their cells only as the deferred queue is ticked. Tests therefore
 * check the sets right after the shot and then step the queue in frames of 1/64 s. Most layouts
 * lie along row 0, where a shot flying west into (0, n) lands in (0, n + 1).
 */
#include "PlateTestHelpers.h"
#include "PlayFieldFixture.h"

#include "src/playfield/Ball.h"
#include "src/playfield/DropBall.h"

#include <vector>

namespace {

constexpr float kR = VortelGameRoom::kBallRadius;

struct Placed {
    int row;
    int column;
    BallType type;
    BallCoverInfo covers;
};

// Builds a cover with exactly one flag set, chosen through a member pointer. The shutter state is
// written for other covers too, so a closed shutter has to be asked for with false.
BallCoverInfo withCover(bool BallCoverInfo::*flag, bool shutterOpened = true)
{
    BallCoverInfo covers;
    covers.*flag = true;
    covers.shutterOpened = shutterOpened;
    return covers;
}

class PlateHitTest : public PlayFieldFixture {
protected:
    PlateHitTest()
    {
        room_.setCallbackWhenCheerUp([this](const CheerUpInfo& info) { cheerUps_.push_back(info); });
    }

    void place(const std::vector<Placed>& balls)
    {
        for (const Placed& ball : balls) {
            // A fatal assertion in a helper leaves only the helper. If a ball cannot be added, the
            // rest of the layout is skipped but the calling test goes on.
            ASSERT_NE(plate().addBall(ball.row, ball.column, ball.type, &ball.covers), nullptr);
        }
    }

    // A shot of `type` moving west hits the ball of (row, column) from the east.
    int shootWest(int row, int column, BallType type)
    {
        const Vector west = unitDirection(-1.0f, 0.0f);
        PlateCell* hit = plate().getCell(row, column);
        // Starts at -1 so that a hit that never writes the count cannot pass for a burst of 0.
        int burst = -1;
        plate().onShootBallHitPlateBall(hit, contactPoint(hit, west), type, west, burst);
        return burst;
    }

    bool occupied(int row, int column) { return plate().getCell(row, column)->getBall() != nullptr; }
    size_t fallingCount() const { return room_.getDropBallsManager()->getDropBalls().size(); }

    std::vector<CheerUpInfo> cheerUps_;
};

TEST_F(PlateHitTest, AttachChoosesTheNearestFreeNeighbourUnlessTheShotHeadsForTheSecond)
{
    // Two radii from (0, 3) at 25 degrees: (0, 4) is nearest, (1, 4) second at a ratio of 0.72.
    const engine::Vec2 hit = plate().getCell(0, 3)->getPositionInRoom();
    // With the radius as unit, the point is about 0.87 from (0, 4) and 1.20 from (1, 4), which
    // gives the ratio 0.72. The second choice is close enough here for the direction of flight to
    // decide between them.
    const engine::Vec2 point = hit + engine::Vec2(std::cos(0.436332f), std::sin(0.436332f)) * (2.0f * kR);
    const struct {
        float dx, dy;
        int row, column;
    } rows[] = {
        {-1.0f, 1.0f, 1, 4}, // heading up-left: the nearest deviates more
        {-1.0f, 0.0f, 1, 4},
        {0.0f, -1.0f, 0, 4}, // heading down: the nearest lies ahead
    };
    for (const auto& row : rows) {
        plate().addBall(0, 3, BallType::Green, nullptr);
        PlateCell* cell = plate().getCell(0, 3);
        PlateCell* attached = plate().tryToAttachBallToPlate(point, BallType::Red, unitDirection(row.dx, row.dy),
                                                             cell->getNeighbourCells().data(), 6);
        ASSERT_EQ(attached, plate().getCell(row.row, row.column)) << row.dx << "," << row.dy;
        EXPECT_EQ(attached->getBall()->getType(), BallType::Red);
        // Both cells are emptied again so that every row starts with the same free neighbours.
        plate().removeBall(attached);
        plate().removeBall(cell);
    }
    // Nothing free: no attach.
    PlateCell* ring[] = {plate().getCell(0, 2)};
    // With its only candidate occupied, the call must return null instead of looking at cells
    // outside the list it was given.
    plate().addBall(0, 2, BallType::Blue, nullptr);
    EXPECT_EQ(plate().tryToAttachBallToPlate(point, BallType::Red, unitDirection(-1, 0), ring, 1), nullptr);
}

TEST_F(PlateHitTest, GroupsOfExactlyTheSameTypeBurst)
{
    using C = BallCoverInfo;
    // Every row shoots red at (0, 3), so the shot lands in (0, 4). A group needs three balls
    // including the shot. In the virus row the shot touches two reds at (0, 5) and (1, 5), and the
    // expected 0 shows that it turns into a virus before groups are counted.
    const struct {
        const char* name;
        std::vector<Placed> layout;
        int burst;
    } rows[] = {
        {"two plus the shot", {{0, 2, BallType::Red, {}}, {0, 3, BallType::Red, {}}}, 3},
        {"one plus the shot", {{0, 2, BallType::Green, {}}, {0, 3, BallType::Red, {}}}, 0},
        {"cut by chocolate", {{0, 2, BallType::Red, {}}, {0, 3, BallType::Red, withCover(&C::oneLayerChocolate)}}, 0},
        {"open shutter joins", {{0, 2, BallType::Red, {}}, {0, 3, BallType::Red, withCover(&C::shutter, true)}}, 3},
        {"closed shutter does not",
         {{0, 2, BallType::Red, {}}, {0, 3, BallType::Red, withCover(&C::shutter, false)}},
         0},
        {"ring counts with its type",
         {{0, 2, BallType::Red, {}}, {0, 3, BallType::Red, withCover(&C::colorSwitchRing)}},
         3},
        {"virus takes the shot",
         {{0, 2, BallType::Green, {}},
          {0, 3, BallType::Virus, {}},
          {0, 5, BallType::Red, {}},
          {1, 5, BallType::Red, {}}},
         0},
    };
    for (const auto& row : rows) {
        FreshField field;
        RoundPlate& p = *field.room.getPlate();
        DeferredCallQueue& queue = field.queue;
        for (const Placed& ball : row.layout) {
            p.addBall(ball.row, ball.column, ball.type, &ball.covers);
        }
        const Vector west = unitDirection(-1.0f, 0.0f);
        PlateCell* hit = p.getCell(0, 3);
        int burst = -1;
        p.onShootBallHitPlateBall(hit, contactPoint(hit, west), BallType::Red, west, burst);
        EXPECT_EQ(burst, row.burst) << row.name;
        ASSERT_NE(p.getCell(0, 4)->getBall(), nullptr) << row.name;
        EXPECT_EQ(p.getCell(0, 4)->getBall()->getType(),
                  hit->getBall()->getType() == BallType::Virus ? BallType::Virus : BallType::Red)
            << row.name;
        // This has to be read before the queue runs, while the cells still wait to burst.
        EXPECT_EQ(p.getToBeBurstedCells().size(), static_cast<size_t>(row.burst)) << row.name;
        // The hit ball loses its one layer.
        EXPECT_FALSE(hit->isBallCoveredByOneLayerChocolate()) << row.name;
        // Two long ticks let the bursts run, along with calls queued during the first tick, while
        // the room still exists.
        queue.tickQueuedFunctions(1.0f);
        queue.tickQueuedFunctions(1.0f);
    }
}

TEST_F(PlateHitTest, BurstsRunOneDiameterPerTenthOfASecondThenTheLooseBallsDrop)
{
    place({{0, 2, BallType::Red, {}}, {0, 3, BallType::Red, {}}, {1, 3, BallType::Blue, {}}});
    EXPECT_EQ(shootWest(0, 3, BallType::Red), 3);
    // (1, 3) rests on (0, 2) and (0, 3) only, so it is marked to drop as soon as the burst group
    // is known.
    EXPECT_EQ(plate().getToBeDroppedCells(), RoundPlate::CellSet{plate().getCell(1, 3)});
    ASSERT_EQ(cheerUps_.size(), 1u);
    // The count is 3 bursting balls plus 1 dropping. The delay is the time of the last burst: (0,
    // 2) lies two diameters from the shot, 2 * 0.1 s.
    EXPECT_EQ(cheerUps_[0].count, 4);
    EXPECT_NEAR(cheerUps_[0].delay, 0.2f, 1e-4f);
    // No frame has run and all four balls are still in their cells, yet marked balls no longer
    // count as colours on the plate.
    EXPECT_EQ(plate().getColorBallTypes(), (std::set<BallType>{}));

    // Frames of 1/64 s: the attached ball at once, one diameter at 0.1 s, two at 0.2 s, and the
    // blue ball that hung on them 0.1 s after the last burst (counted from that burst's frame).
    const struct {
        // The frame counts straddle each deadline. 0.1 s falls between frame 6 (0.094) and frame 7
        // (0.109), and 0.2 s between frames 12 and 13. The drop is timed from the start of frame
        // 13, so 0.1875 + 0.1 = 0.2875 s falls between frames 18 and 19.
        int frames;
        bool a04, a03, a02, a13;
    } steps[] = {
        {1, false, true, true, true},    {5, false, true, true, true},   {1, false, false, true, true},
        {5, false, false, true, true},   {1, false, false, false, true}, {5, false, false, false, true},
        {1, false, false, false, false},
    };
    int frame = 0;
    for (const auto& step : steps) {
        runQueue(step.frames);
        frame += step.frames;
        EXPECT_EQ(occupied(0, 4), step.a04) << frame;
        EXPECT_EQ(occupied(0, 3), step.a03) << frame;
        EXPECT_EQ(occupied(0, 2), step.a02) << frame;
        EXPECT_EQ(occupied(1, 3), step.a13) << frame;
    }
    EXPECT_EQ(fallingCount(), 1u);
    EXPECT_EQ(queue_.pendingCount(), 0u);
    EXPECT_EQ(plate().getBallsCount(), 0);
}

TEST_F(PlateHitTest, ABallCutOffFromEverythingBurstingDropsEarly)
{
    // (1, 4) touches (0, 3) and (0, 4) only; once both are gone it falls, before (0, 2) bursts.
    place({{0, 2, BallType::Red, {}}, {0, 3, BallType::Red, {}}, {1, 4, BallType::Blue, {}}});
    EXPECT_EQ(shootWest(0, 3, BallType::Red), 3);
    // Frame 6 is the last one before (0, 3) bursts at 0.1 s. Frame 7 takes both (0, 3) and the
    // ball hanging on it, while (0, 2) waits until frame 13.
    runQueue(6);
    EXPECT_TRUE(occupied(1, 4));
    runQueue(1);
    EXPECT_FALSE(occupied(1, 4));
    EXPECT_TRUE(occupied(0, 2));
    EXPECT_EQ(fallingCount(), 1u);
}

TEST_F(PlateHitTest, ANeighbourOfTwoBurstingBallsLosesOneLayer)
{
    BallCoverInfo two;
    two.twoLayerChocolate = true;
    // (-1, 3) touches both (0, 2) and (0, 3), which burst 0.1 s apart, so without a limit per
    // sequence it would lose both layers. (-1, 2) sits on the inner ring and keeps it from
    // dropping.
    place({{0, 2, BallType::Red, {}},
           {0, 3, BallType::Red, {}},
           {-1, 2, BallType::Green, {}},
           {-1, 3, BallType::Green, two}});
    EXPECT_EQ(shootWest(0, 3, BallType::Red), 3);
    runQueue(30);
    // The cell is kept rather than the ball, since the cell is what the second half of the test
    // looks at again.
    const PlateCell* covered = plate().getCell(-1, 3);
    ASSERT_NE(covered->getBall(), nullptr);
    EXPECT_TRUE(covered->isBallCoveredByOneLayerChocolate());
    // The next sequence may take the last layer.
    place({{0, 2, BallType::Red, {}}, {0, 3, BallType::Red, {}}});
    EXPECT_EQ(shootWest(0, 3, BallType::Red), 3);
    runQueue(30);
    EXPECT_FALSE(covered->getBall()->isCoveredByChocolate());
}

TEST_F(PlateHitTest, BurstingTheLastColoursDropsEveryBall)
{
    // The black and skull balls sit on the inner ring and would stay up by themselves. They drop
    // because no colour is left once the reds are gone, at the same frame 19 as any drop after a
    // burst of this length.
    place({{0, 2, BallType::Red, {}},
           {0, 3, BallType::Red, {}},
           {1, 2, BallType::Black, {}},
           {2, 1, BallType::Skull, {}}});
    EXPECT_EQ(shootWest(0, 3, BallType::Red), 3);
    runQueue(18);
    EXPECT_TRUE(occupied(1, 2));
    runQueue(1);
    EXPECT_EQ(plate().getBallsCount(), 0);
    EXPECT_EQ(fallingCount(), 2u);
}

TEST_F(PlateHitTest, AnAttachedBallBeyondTheWallsDropsAtOnce)
{
    // The shot would take (0, 9), which lies past the right wall while the plate is unturned. Only
    // that ball falls: the green one at (0, 8) stays, although nothing connects it to the centre.
    place({{0, 8, BallType::Green, {}}});
    EXPECT_EQ(shootWest(0, 8, BallType::Red), 0);
    EXPECT_FALSE(occupied(0, 9));
    EXPECT_EQ(fallingCount(), 1u);
    EXPECT_TRUE(plate().getSpringingCells().empty());
    // A ball that drops at once must leave no trace as the last attached cell or as a springing
    // one.
    EXPECT_EQ(plate().getLastAttachedCell(), nullptr);
}

TEST_F(PlateHitTest, ANonBurstingBallSpringsIntoItsCell)
{
    place({{0, 2, BallType::Green, {}}});
    const Vector west = unitDirection(-1.0f, 0.0f);
    PlateCell* hit = plate().getCell(0, 2);
    // The 100 units of sideways offset make the spring correct both coordinates, not just x.
    const engine::Vec2 point = contactPoint(hit, west) + engine::Vec2(0.0f, 100.0f);
    int burst = -1;
    plate().onShootBallHitPlateBall(hit, point, BallType::Red, west, burst);
    PlateCell* attached = plate().getCell(0, 3);
    ASSERT_NE(attached->getBall(), nullptr);
    EXPECT_EQ(plate().getLastAttachedCell(), attached);
    EXPECT_EQ(plate().getLastHitCell(), hit);
    EXPECT_EQ(plate().getSpringingCells(), RoundPlate::CellSet{attached});
    // The ball starts one radius past the contact point and ends in its cell after 0.4 s.
    EXPECT_EQ(attached->getBall()->getPositionInRoom(), point + engine::Vec2(-kR, 0.0f));
    // Two ticks of 0.2 s add up to the spring's full 0.4 s, so the ball is still moving after the
    // first and at rest after the second.
    plate().tickSpringCells(0.2f);
    EXPECT_TRUE(attached->isSpringing());
    plate().tickSpringCells(0.2f);
    EXPECT_FALSE(attached->isSpringing());
    EXPECT_TRUE(plate().getSpringingCells().empty());
    EXPECT_NEAR(attached->getBall()->getPositionInRoom().x, attached->getPositionInRoom().x, 0.01f);
    EXPECT_NEAR(attached->getBall()->getPositionInRoom().y, attached->getPositionInRoom().y, 0.01f);
}

TEST_F(PlateHitTest, ASkullHitStopsThePlateAndReports)
{
    std::vector<engine::Vec2> reports;
    room_.setCallbackWhenBallHitSkullBall([&](const engine::Vec2& p) { reports.push_back(p); });
    place({{0, 2, BallType::Skull, {}}});
    shootWest(0, 2, BallType::Red);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], plate().getCell(0, 2)->getPositionInRoom());
    EXPECT_FALSE(plate().isRotatingByImpulse());
    // The stop is exact, so no remaining spin may be left to slow down later.
    EXPECT_EQ(plate().getAngularVelocity(), 0.0f);
}

TEST_F(PlateHitTest, PenaltyBallsAttachWithoutMatchingOrSpin)
{
    place({{0, 2, BallType::Red, {}}, {0, 3, BallType::Red, {}}});
    const Vector west = unitDirection(-1.0f, 0.0f);
    PlateCell* hit = plate().getCell(0, 3);
    // The same layout and contact burst three balls when the ball is a shot. A penalty ball only
    // attaches and springs.
    plate().onPenaltyBallHitPlateBall(hit, contactPoint(hit, west), BallType::Red, west);
    EXPECT_TRUE(occupied(0, 4));
    EXPECT_TRUE(plate().getToBeBurstedCells().empty());
    EXPECT_FALSE(plate().isRotatingByImpulse());
    EXPECT_EQ(plate().getSpringingCells().size(), 1u);

    // Three radii straight below the centre is about half a radius from the middle of (-2, 0),
    // whose centre lies about 3.46 radii down, so that cell is the nearest.
    const engine::Vec2 below(0.0f, -3.0f * kR);
    plate().onPenaltyBallHitHexagon(below, BallType::Blue, unitDirection(0.0f, 1.0f));
    EXPECT_EQ(plate().getCell(-2, 0)->getBall()->getType(), BallType::Blue);
}

} // namespace
