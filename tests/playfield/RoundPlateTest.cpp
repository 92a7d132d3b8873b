/*
 * Checks the round plate as a hexagonal grid of cells around a central hexagon, along with the
 * ball bookkeeping and the mapping to the scene. Rows lie 2 * kR * kC apart, odd rows sit one ball
 * radius to the left, and seven cells at the centre do not exist. A cell's position is held in
 * three frames: the plate frame, which does not turn, the room frame, which follows the plate's
 * angle, and the scene, mapped from the room. Most expected positions are worked out from kR and
 * kC, so they follow a change of ball size.
 */
#include "PlayFieldFixture.h"

#include "src/playfield/Ball.h"
#include "src/playfield/LevelManager.h"

#include "engine/sprites/Sprite.h"

#include <cmath>

using RoundPlateTest = PlayFieldFixture;

namespace {

constexpr float kR = VortelGameRoom::kBallRadius;
constexpr float kC = PlateCell::kRowFactor;

} // namespace

TEST_F(RoundPlateTest, CellIndexingAndExistence)
{
    // An index is 32 * row code + column code, where the code is the coordinate itself or, for a
    // negative one, 16 plus its magnitude. So (-1, -1) gives 17 * 32 + 17 = 561 and (1, -1) gives
    // 32 + 17 = 49. Here -1 marks coordinates for which getCell must return null: centre cells and
    // anything beyond 15 either way.
    const struct {
        int row, column, index;
    } rows[] = {
        {0, 1, -1},   {1, 0, -1}, {-1, 1, -1},   {0, -1, -1},   {16, 0, -1},
        {0, -16, -1}, {0, 2, 2},  {-1, -1, 561}, {15, 15, 495}, {-15, -15, 512 + 480 + 31},
        {1, -1, 49},
    };
    for (const auto& row : rows) {
        const PlateCell* cell = plate().getCell(row.row, row.column);
        if (row.index < 0) {
            EXPECT_EQ(cell, nullptr) << row.row << "," << row.column;
        } else {
            ASSERT_NE(cell, nullptr) << row.row << "," << row.column;
            EXPECT_EQ(cell->getIndex(), row.index);
            EXPECT_EQ(cell->getRow(), row.row);
            EXPECT_EQ(cell->getColumn(), row.column);
        }
    }
    int existing = 0;
    for (int i = 0; i < RoundPlate::kCellCount; ++i) {
        existing += plate().getCellAtIndex(i).exists() ? 1 : 0;
        EXPECT_EQ(plate().getCellAtIndex(i).getIndex(), i);
    }
    // Coordinates from -15 to 15 make 31 * 31 = 961 cells. The centre takes seven away: columns -1
    // to 1 of row 0, and columns 0 and 1 of rows 1 and -1.
    EXPECT_EQ(existing, 31 * 31 - 7);
}

TEST_F(RoundPlateTest, CellPositionsAndNeighbours)
{
    // In an odd row x is (2 * column - 1) * kR, so column 2 gives 3 * kR and column -1 gives -3 *
    // kR.
    const PlateCell* odd = plate().getCell(1, 2);
    EXPECT_NEAR(odd->getPositionInPlate().x, 3 * kR, 1e-3f);
    EXPECT_NEAR(odd->getPositionInPlate().y, 2 * kR * kC, 1e-3f);
    const PlateCell* negative = plate().getCell(-1, -1);
    EXPECT_NEAR(negative->getPositionInPlate().x, -3 * kR, 1e-3f);
    EXPECT_NEAR(negative->getPositionInPlate().y, -2 * kR * kC, 1e-3f);
    // Cell angles run from 0 to a full turn, while atan2 is negative below the x axis, hence the
    // added 2 pi.
    EXPECT_NEAR(negative->getAngle(), std::atan2(-2 * kR * kC, -3 * kR) + 6.2831855f, 1e-6f);

    // East, north-east, north-west, west, south-west, south-east.
    const auto& even = plate().getCell(0, 2)->getNeighbourCells();
    // From an even row the diagonal neighbours have the same column or the next higher one; from
    // an odd row, the same or the next lower one. The null slots here are centre cells.
    EXPECT_EQ(even[0], plate().getCell(0, 3));
    EXPECT_EQ(even[1], plate().getCell(1, 3));
    EXPECT_EQ(even[2], plate().getCell(1, 2));
    EXPECT_EQ(even[3], nullptr);
    EXPECT_EQ(even[4], plate().getCell(-1, 2));
    EXPECT_EQ(even[5], plate().getCell(-1, 3));
    const auto& oddNeighbours = odd->getNeighbourCells();
    EXPECT_EQ(oddNeighbours[0], plate().getCell(1, 3));
    EXPECT_EQ(oddNeighbours[1], plate().getCell(2, 2));
    EXPECT_EQ(oddNeighbours[2], plate().getCell(2, 1));
    EXPECT_EQ(oddNeighbours[3], nullptr);
    EXPECT_EQ(oddNeighbours[4], nullptr);
    EXPECT_EQ(oddNeighbours[5], plate().getCell(0, 2));
    // Every neighbour relation is mutual.
    for (int i = 0; i < RoundPlate::kCellCount; ++i) {
        PlateCell& cell = plate().getCellAtIndex(i);
        if (!cell.exists()) {
            continue;
        }
        for (int d = 0; d < PlateCell::kNeighbourCount; ++d) {
            const PlateCell* n = cell.getNeighbourCells()[d];
            if (n != nullptr) {
                // Opposite directions are three slots apart, as north-east (1) and south-west (4)
                // are. Neighbouring balls touch, so their centres are two radii apart.
                ASSERT_EQ(n->getNeighbourCells()[(d + 3) % 6], &cell) << i << " " << d;
                ASSERT_NEAR(n->getPositionInPlate().distance(cell.getPositionInPlate()), 2 * kR, 0.05f);
            }
        }
    }
    // Point 2 lies 16 ball radii out at 60 degrees, where the cosine is 0.5 and the sine is kC.
    EXPECT_NEAR(plate().getReferencePoints()[2].x, 16 * kR * 0.5f, 0.05f);
    EXPECT_NEAR(plate().getReferencePoints()[2].y, 16 * kR * kC, 0.05f);
}

TEST_F(RoundPlateTest, CentreHexagonGeometryAndRing)
{
    const CenterHexagon& hexagon = plate().getCenterHexagon();
    // Balls in row 2 have their centres 4 * kR * kC above the plate's centre. One radius less is
    // the height of the flat side, and dividing by kC turns that height into the corner radius.
    const float h = (2 * kR * kC * 2 - kR) / kC;
    // For collisions the flat side moves out by half a ball radius, from about 2.46 to 2.96 kR,
    // still short of the 3.46 kR where row 2 rests. The radii are compared exactly below, so
    // rearranging these expressions could break the match through rounding alone.
    const float hd = (kR / 2 + h * kC) / kC;
    EXPECT_EQ(hexagon.getHexagonRadius(), h);
    EXPECT_EQ(hexagon.getCollisionRadius(), hd);
    // Corners come every 60 degrees from 0. The last edge ends at a full turn and not at 0, which
    // keeps its end angle above its start.
    EXPECT_EQ(hexagon.getEdge(5).end.angle, 6.283185f);
    EXPECT_EQ(hexagon.getEdge(1).start.angle, 1.0471976f);

    // Counter-clockwise from the east in steps of 30 degrees; getSurroundingCells has to keep this
    // order.
    const int ring[12][2] = {{0, 2},  {1, 2},   {2, 1},   {2, 0},  {2, -1}, {1, -1},
                             {0, -2}, {-1, -1}, {-2, -1}, {-2, 0}, {-2, 1}, {-1, 2}};
    for (int i = 0; i < 12; ++i) {
        const PlateCell* cell = hexagon.getSurroundingCells()[i];
        ASSERT_EQ(cell, plate().getCell(ring[i][0], ring[i][1])) << i;
        // Each ring cell borders the hexagon: one of its neighbour slots is a centre cell.
        int missing = 0;
        for (const PlateCell* n : cell->getNeighbourCells()) {
            missing += n == nullptr ? 1 : 0;
        }
        EXPECT_GE(missing, 1) << i;
    }

    auto polar = [](float radius, float angle) {
        PolarPoint p;
        p.radius = radius;
        p.radiusSquare = radius * radius;
        p.angle = angle;
        return p;
    };
    // The outline is nearest at 30 degrees, the middle of a side, and farthest at 0 and 60, its
    // corners. The same radius can therefore hit at one angle and miss at another: 3.2 kR is
    // inside at 0 degrees but outside at 30.
    const float apothem = hd * kC;
    EXPECT_TRUE(hexagon.isCollidedWithBall(polar(hd, 0.0f)));
    EXPECT_TRUE(hexagon.isCollidedWithBall(polar(hd, 1.0471976f)));
    EXPECT_TRUE(hexagon.isCollidedWithBall(polar(apothem - 1.0f, 0.5235988f)));
    EXPECT_FALSE(hexagon.isCollidedWithBall(polar(apothem + 1.0f, 0.5235988f)));
    EXPECT_FALSE(hexagon.isCollidedWithBall(polar(hd + 1.0f, 0.0f)));

    Segment down(engine::Vec2(0, -5000), engine::Vec2(0, 0));
    down.calculateLength();
    down.calculateLengthSquare();
    down.calculateDeltaXAndDeltaY();
    engine::Vec2 point;
    float t = 0.0f;
    ASSERT_TRUE(hexagon.getSegmentIntersectPosition(down, point, t));
    EXPECT_NEAR(point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(point.y, -apothem, 0.05f);
    // The value t is the share of the segment covered before the hit: the path is 5000 long and
    // stops one apothem short of its end at the centre.
    EXPECT_NEAR(t, (5000 - apothem) / 5000, 1e-5f);

    // No corner reaches farther than hd, so a level line at hd + 10 misses the hexagon however
    // long it is.
    Segment past(engine::Vec2(-5000, hd + 10), engine::Vec2(5000, hd + 10));
    past.calculateLength();
    past.calculateLengthSquare();
    past.calculateDeltaXAndDeltaY();
    EXPECT_FALSE(hexagon.getSegmentIntersectPosition(past, point, t));
}

TEST_F(RoundPlateTest, AddingAndRemovingBallsKeepsTheBookkeeping)
{
    // A centre cell, an empty type and, further down, an occupied cell are each refused with null,
    // and the count stays at the one ball that was accepted.
    EXPECT_EQ(plate().addBall(0, 0, BallType::Red, nullptr), nullptr);
    EXPECT_EQ(plate().addBall(0, 2, BallType::Empty, nullptr), nullptr);
    Ball* red = plate().addBall(0, 2, BallType::Red, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(plate().addBall(0, 2, BallType::Blue, nullptr), nullptr);
    EXPECT_EQ(plate().getBallsCount(), 1);
    EXPECT_EQ(red->getPositionInRoom(), plate().getCell(0, 2)->getPositionInRoom());
    EXPECT_EQ(red->getPositionInScene(), room_.roomToScenePosition(red->getPositionInRoom()));
    EXPECT_TRUE(red->getSprite()->isVisible());
    EXPECT_EQ(red->getSprite()->getPosition(), red->getPositionInScene());

    // Green, blue and yellow each carry a different cover, so each cover's cell set must end up
    // with exactly one entry.
    BallCoverInfo ring;
    ring.colorSwitchRing = true;
    plate().addBall(1, 2, BallType::Green, &ring);
    BallCoverInfo shutter;
    shutter.shutter = true;
    plate().addBall(2, 1, BallType::Blue, &shutter);
    BallCoverInfo expand;
    expand.expandChocolate = true;
    plate().addBall(2, 0, BallType::Yellow, &expand);
    plate().addBall(2, -1, BallType::Bat, nullptr);
    Ball* far = plate().addBall(0, 9, BallType::Black, nullptr);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(plate().getBallsCount(), 6);
    EXPECT_EQ(plate().getColorSwitchRingCells().size(), 1u);
    EXPECT_EQ(plate().getShutterCells().size(), 1u);
    EXPECT_EQ(plate().getExpandChocolateCells().size(), 1u);
    EXPECT_EQ(plate().getBatCells().size(), 1u);
    // 18 ball radii out reaches the walls; 16 does not.
    EXPECT_EQ(plate().getInDangerCells(), RoundPlate::CellSet{plate().getCell(0, 9)});
    // The bat and the black ball count among all types but not among the colours, which makes six
    // types and four colours.
    EXPECT_EQ(plate().getColorBallTypes(),
              (std::set<BallType>{BallType::Red, BallType::Green, BallType::Blue, BallType::Yellow}));
    EXPECT_EQ(plate().getAllBallTypes().size(), 6u);

    plate().removeBall(plate().getCell(1, 2));
    plate().removeBall(plate().getCell(2, 1));
    plate().removeBall(plate().getCell(2, -1));
    plate().removeBall(plate().getCell(0, 9));
    // The cell is already empty, so this second removal must change nothing; counting it would
    // bring the final total to -1 instead of 0.
    plate().removeBall(plate().getCell(0, 9));
    EXPECT_TRUE(plate().getColorSwitchRingCells().empty());
    EXPECT_TRUE(plate().getShutterCells().empty());
    EXPECT_TRUE(plate().getBatCells().empty());
    EXPECT_TRUE(plate().getInDangerCells().empty());
    EXPECT_EQ(plate().getColorBallTypes(), (std::set<BallType>{BallType::Red, BallType::Yellow}));
    // The removed green ball is back in the pool, listed under its own type.
    EXPECT_EQ(pool_.getFreeBallsCount(BallType::Green), 1u);
    EXPECT_FALSE(room_.hasNoBallsOnPlate());
    plate().removeBall(plate().getCell(0, 2));
    plate().removeBall(plate().getCell(2, 0));
    EXPECT_EQ(plate().getBallsCount(), 0);
    EXPECT_TRUE(room_.hasNoBallsOnPlate());
    EXPECT_EQ(room_.getRandomBallTypeOnPlate(), BallType::None);
}

TEST_F(RoundPlateTest, MarkedBallsLeaveTheTypeSets)
{
    plate().addBall(0, 2, BallType::Red, nullptr);
    plate().addBall(0, 3, BallType::Green, nullptr);
    // The ball is only marked, not removed, yet after the refresh its colour is gone from the sets
    // and from the random draw.
    plate().getCell(0, 3)->markToBeBursted();
    plate().updateOnPlateBallTypes();
    EXPECT_EQ(plate().getColorBallTypes(), (std::set<BallType>{BallType::Red}));
    EXPECT_EQ(room_.getRandomBallTypeOnPlate(), BallType::Red);
    EXPECT_TRUE(room_.hasTheTypeOfBallOnPlate(BallType::Red));
    EXPECT_FALSE(room_.hasTheTypeOfBallOnPlate(BallType::Green));
}

TEST_F(RoundPlateTest, PlaceholdersBecomeLevelColoursWithTheirCover)
{
    // The scripted source makes the colour draws repeatable. It has to be in place before addBall,
    // which turns a placeholder into a real ball.
    engine::Random::setSystemRandomSource(engine::Random::scripted({0}));
    struct Row {
        BallType placeholder;
        bool one, two, expand, shutter;
    };
    const Row rows[] = {
        {BallType::RandomOneLayerChocolate, true, false, false, false},
        {BallType::RandomTwoLayerChocolate, false, true, false, false},
        {BallType::RandomExpandChocolate, false, false, true, false},
        {BallType::RandomShutter, false, false, false, true},
    };
    int column = 2;
    for (const Row& row : rows) {
        Ball* ball = plate().addBall(0, column++, row.placeholder, nullptr);
        ASSERT_NE(ball, nullptr);
        // No level loaded yet: the colour draw falls back to red.
        EXPECT_EQ(ball->getType(), BallType::Red);
        EXPECT_EQ(ball->isCoveredByOneLayerChocolate(), row.one);
        EXPECT_EQ(ball->isCoveredByTwoLayerChocolate(), row.two);
        EXPECT_EQ(ball->isCoveredByExpandChocolate(), row.expand);
        EXPECT_EQ(ball->isCoveredByShutter(), row.shutter);
    }
    EXPECT_TRUE(plate().getCell(0, 5)->isBallShutterOpened());
    EXPECT_EQ(plate().getColorBallTypes(), (std::set<BallType>{BallType::Red}));
    // Only the resolved colour is recorded; the placeholder types do not appear in either set.
    EXPECT_EQ(plate().getAllBallTypes(), (std::set<BallType>{BallType::Red}));
}

TEST_F(RoundPlateTest, RotationMovesCellsAndBalls)
{
    Ball* ball = plate().addBall(0, 2, BallType::Red, nullptr);
    // A quarter turn takes cell (0, 2) from (4 kR, 0) to (0, 4 kR) in the room, while the previous
    // angle still reads 0.
    plate().setAngle(1.5707964f);
    plate().rotateByImpulse();
    EXPECT_EQ(plate().getPreviousAngle(), 0.0f);
    EXPECT_EQ(plate().getCenterHexagon().getAngle(), 1.5707964f);
    const PlateCell* cell = plate().getCell(0, 2);
    EXPECT_NEAR(cell->getPositionInRoom().x, 0.0f, 1e-3f);
    EXPECT_NEAR(cell->getPositionInRoom().y, 4 * kR, 1e-3f);
    // The plate frame does not turn.
    EXPECT_NEAR(cell->getPositionInPlate().x, 4 * kR, 1e-3f);
    EXPECT_EQ(ball->getPositionInRoom(), cell->getPositionInRoom());
    EXPECT_EQ(cell->getPositionInScene(), room_.roomToScenePosition(cell->getPositionInRoom()));
    // Plate angles are radians counter-clockwise and sprite rotations are degrees clockwise, so a
    // turn of +pi/2 reads as -90.
    EXPECT_FLOAT_EQ(ball->getPlateAngle(), -90.0f);
    EXPECT_FLOAT_EQ(plate().getCenterHexagon().getSprite()->getRotation(), -90.0f);

    // The angle replaces the quarter turn instead of adding to it, and the second argument scales
    // both distance and sprite: 4 kR * 0.5 = 2 kR along the x axis.
    plate().getCell(0, 2)->rotateWhenShowUpOrVortelWind(0.0f, 0.5f);
    EXPECT_NEAR(ball->getPositionInRoom().x, 2 * kR, 1e-3f);
    EXPECT_FLOAT_EQ(ball->getSprite()->getScale(), ball->getSpriteOriginalScale() * 0.5f);
}

TEST_F(RoundPlateTest, HexagonAndWindSpritesSitAtThePlateCentre)
{
    const engine::Vec2 centre = room_.roomToScenePosition(engine::Vec2());
    const CenterHexagon& hexagon = plate().getCenterHexagon();
    EXPECT_EQ(hexagon.getSprite()->getParent(), node_.get());
    EXPECT_EQ(hexagon.getSprite()->getZOrder(), 2);
    EXPECT_EQ(hexagon.getSprite()->getPosition(), centre);
    EXPECT_FLOAT_EQ(hexagon.getSceneRadius(), room_.roomToSceneLength(hexagon.getHexagonRadius()));
    // The frame is stretched to the corner-to-corner width of the hexagon, twice its radius.
    EXPECT_FLOAT_EQ(hexagon.getSprite()->getScale(), 2.0f * hexagon.getSceneRadius() / kPlayFrameWidth);

    engine::Sprite* wind = plate().getVortelWindSprite();
    // The wind is drawn above the hexagon and starts hidden and transparent, but already sized to
    // the scene's width: 720 / 64 = 11.25.
    EXPECT_EQ(wind->getZOrder(), 4);
    EXPECT_FALSE(wind->isVisible());
    EXPECT_EQ(wind->getOpacity(), 0);
    EXPECT_EQ(wind->getPosition(), centre);
    EXPECT_FLOAT_EQ(wind->getScale(), 720.0f / kPlayFrameWidth);
}

TEST_F(RoundPlateTest, SceneMappingRoundTrips)
{
    // 720 points across 20000 units; the room's bottom edge sits on the given bottom centre.
    const engine::Vec2 bottomCentre = room_.roomToScenePosition(engine::Vec2(0, VortelGameRoom::kBottom));
    EXPECT_NEAR(bottomCentre.x, 360.0f, 1e-3f);
    EXPECT_NEAR(bottomCentre.y, 0.0f, 1e-3f);
    // One unit is 720 / 20000 = 0.036 points, so 10000 units make 360, and room x = 0 falls in the
    // middle of the scene.
    EXPECT_FLOAT_EQ(room_.roomToSceneLength(10000.0f), 360.0f);
    const engine::Vec2 p(1234.0f, -567.0f);
    const engine::Vec2 back = room_.sceneToRoomPosition(room_.roomToScenePosition(p));
    EXPECT_NEAR(back.x, p.x, 0.01f);
    EXPECT_NEAR(back.y, p.y, 0.01f);
    EXPECT_FLOAT_EQ(room_.calculateMaxSafeAreaCircleRadius(), VortelGameRoom::kHalfWidth - kR)
        << "the side walls come nearest: W - r";
    // Both limits include their own value, and the near-wall zone begins one ball diameter inside
    // the danger limit.
    EXPECT_TRUE(room_.isBallInDanger(VortelGameRoom::kMaxSafeRadius));
    EXPECT_FALSE(room_.isBallInDanger(VortelGameRoom::kMaxSafeRadius - 1.0f));
    EXPECT_TRUE(room_.isBallNearWall(VortelGameRoom::kMaxSafeRadius - 2 * kR));
    EXPECT_FALSE(room_.isBallNearWall(VortelGameRoom::kMaxSafeRadius - 2 * kR - 1.0f));
}
