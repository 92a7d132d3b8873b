/*
 * Exercises a shot from its path to its end: sampled along the segments, it attaches to a plate
 * ball, meets the hexagon, runs off the path or is taken away by the wind. Tests place balls, hand
 * segments to fire(), then tick either the shot alone, when its position or attachment matters, or
 * the whole room, when the team, the win state or the callbacks matter. The plate's two contact
 * queries, one for a point and one for a line, are also called directly. Lengths are multiples of
 * kR, and a shot touches a ball below 1.5 of them.
 */
#include "RoomFixture.h"

#include "src/playfield/BallShootPath.h"
#include "src/playfield/ShootBall.h"

#include "engine/platform/Random.h"

#include <cmath>

class ShotFlightTest : public RoomFixture {
protected:
    // A shot of `type` along the segments, not yet ticked.
    ShootBall& fire(BallType type, const std::vector<Segment>& segments)
    {
        // Creation and launch are separate calls. The shot belongs to the room, so the returned
        // reference is good only while it is the room's current shot; a test that outlives it must
        // ask getShootBall() again.
        room_.createNewShootBall(type);
        room_.getShootBall()->shoot(segments);
        return *room_.getShootBall();
    }

    // Brute force of the cheap cell test: the first occupied, unmarked cell within 1.5r.
    PlateCell* nearestByBruteForce(const engine::Vec2& roomPoint)
    {
        // Plate cells are compared in the plate's own frame, so the room point is turned back by
        // the plate's angle. At angle 0 the point stays as it is.
        const float a = -plate().getAngle();
        const engine::Vec2 q(roomPoint.x * std::cos(a) - roomPoint.y * std::sin(a),
                             roomPoint.x * std::sin(a) + roomPoint.y * std::cos(a));
        for (PlateCell* cell : plate().getOccupiedCells()) {
            // Squares are compared, hence 2.25 for 1.5 * 1.5. The test is strict: a point exactly
            // 1.5r away does not count. Where several balls are in range, the order of
            // getOccupiedCells() decides, and the plate's query must choose the same cell.
            if (!cell->isToBeRemoved() && cell->getDistanceSquareToBall(q) < 2.25f * kR * kR) {
                return cell;
            }
        }
        return nullptr;
    }
};

TEST_F(ShotFlightTest, PathSkipsEmptySegmentsAndKeepsTheLastForTheFall)
{
    BallShootPath path(BallType::Red);
    const engine::Vec2 a(0, 0), b(0, 3000), c(4000, 3000);
    // The path keeps a to b (3000) and b to c (4000). The empty b to b is dropped, and the last
    // segment is held back from the 7000 total, giving only the direction of the fall.
    path.setPathSegments({Segment(a, b), Segment(b, b), Segment(b, c), Segment(c, engine::Vec2(4000, 0))});
    ASSERT_EQ(path.getPathSegments().size(), 2u);
    EXPECT_FLOAT_EQ(path.getTotalLength(), 7000.0f);
    EXPECT_NEAR(path.getPathSegments()[0].endProgress, 3.0f / 7.0f, 1e-6f);
    EXPECT_EQ(path.getTracePoints().size(), 6u);
    engine::Vec2 p;
    bool bounced = false;
    // Half of 7000 is 3500: 3000 uses up the first segment, which counts as the bounce, and the
    // other 500 are spent along x in the second.
    path.getPosition(0.5f, p, bounced);
    EXPECT_TRUE(bounced);
    EXPECT_NEAR(p.x, 500.0f, 1e-2f);
    EXPECT_NEAR(path.getLastSegmentDirection().y, -1.0f, 1e-6f);
    // Trace points are handed over, not copied: of the six, the three up to half way leave the
    // path and three remain.
    EXPECT_EQ(path.addTracePointsBetweenProgress(0.0f, 0.5f).size(), 3u);
    EXPECT_EQ(path.getTracePoints().size(), 3u);
}

TEST_F(ShotFlightTest, SubStepsAreFixedAndTheRemainderCarriesOver)
{
    const engine::Vec2 start = room_.getShooterPosition();
    const std::vector<Segment> up = {Segment(start, start + engine::Vec2(0, 20000)), Segment()};
    ShootBall& shot = fire(BallType::Red, up);
    const float step = ShootBall::getDeltaTime();
    // One sub-step moves the shot by exactly one ball radius.
    EXPECT_FLOAT_EQ(step, kR / VortelGameRoom::kShootSpeed);
    // Two frame lengths that do not divide the step reach the same sub-step count as one long
    // frame of the same total: the remainder waits for the next frame.
    shot.tick(0.013f);
    shot.tick(0.021f);
    // Time and position are copied out before createNewShootBall() below changes the room's
    // current shot; `shot` is not used after that.
    const float split = shot.getElapsedTime();
    const engine::Vec2 splitPosition = shot.getPositionInRoom();
    room_.createNewShootBall(BallType::Red);
    ShootBall& other = *room_.getShootBall();
    other.shoot(up);
    other.tick(0.034f);
    // The elapsed time is a sum of float steps and may fall just under a whole multiple, so it is
    // rounded to the nearest count. The single frame of 0.034 s is cut down, since its remainder
    // is not yet flown.
    EXPECT_EQ(std::floor(split / step + 0.5f), std::floor(0.034f / step));
    EXPECT_FLOAT_EQ(other.getElapsedTime(), split);
    EXPECT_EQ(other.getPositionInRoom(), splitPosition);
    EXPECT_NEAR(other.getPositionInRoom().y - start.y, split * VortelGameRoom::kShootSpeed, 1.0f);
}

TEST_F(ShotFlightTest, RunningOffThePathNeverAlsoAttaches)
{
    // The path ends 1.4r below a plate ball, so its end point touches the ball; the last sample
    // before the end is 1.9r away. The shot runs off and returns to the team, the plate is unchanged.
    addBalls({{0, 2}}, BallType::Red);
    const engine::Vec2 ball = plate().getCell(0, 2)->getPositionInRoom();
    const engine::Vec2 end = ball - engine::Vec2(0, 1.4f * kR);
    // The length of 10.5r is deliberate. Samples lie one radius apart, so the last one before the
    // end is at 10r, which is 0.5r short of it: 1.4r + 0.5r = 1.9r from the ball, out of reach.
    const engine::Vec2 start = end - engine::Vec2(0, 10.5f * kR);
    startShooting(2);
    // The count is taken before the shot, which fire() creates without drawing it from the team.
    // The returned ball therefore shows as one more, at the front.
    const int waiting = room_.getCandidateBallsManager()->getCandidateBallsCount();
    fire(BallType::Red, {Segment(start, end), Segment(end, end + engine::Vec2(0, 1))});
    room_.tick(0.3f);
    EXPECT_EQ(room_.getShootBall(), nullptr);
    EXPECT_EQ(plate().getBallsCount(), 1);
    EXPECT_EQ(room_.getCandidateBallsManager()->getCandidateBallsCount(), waiting + 1);
    EXPECT_EQ(room_.getCandidateBallsManager()->getFirstWaitingBallType(), BallType::Red);
}

TEST_F(ShotFlightTest, AShotAttachesWhereItFirstComesWithinOneAndAHalfRadii)
{
    addBalls({{-2, 0}}, BallType::Green);
    const engine::Vec2 start = room_.getShooterPosition();
    ShootBall& shot = fire(BallType::Red, {Segment(start, engine::Vec2(0, 0)), Segment()});
    // The cap of 120 frames ends the loop if the shot never lands, so a failure shows in the
    // checks below and not as a hang.
    for (int i = 0; i < 120 && shot.isFlying(); ++i) {
        shot.tick(kFrame);
    }
    EXPECT_TRUE(shot.isAttached());
    EXPECT_FALSE(shot.hasRanOffThePath());
    EXPECT_FALSE(shot.hasHitHexagon());
    EXPECT_EQ(plate().getBallsCount(), 2);
    const engine::Vec2 hit = plate().getCell(-2, 0)->getPositionInRoom();
    EXPECT_LT(shot.getPositionInRoom().distance(hit), 1.5f * kR);
    // The lower bound follows from the sampling: the sample before was at least 1.5r away and one
    // step covers 1r, so the first sample in range cannot be nearer than 0.5r.
    EXPECT_GT(shot.getPositionInRoom().distance(hit), 0.5f * kR);
}

TEST_F(ShotFlightTest, CheapCellTestMatchesBruteForceAtAnyPlateAngle)
{
    LevelInfo info;
    info.hexagonSize = 9;
    info.colorCount = 5;
    room_.getLevelManager()->generateLevelFromLoadedInfo(&plate(), info);
    // An assertion, because on an empty plate both searches would return null everywhere and agree
    // without testing anything.
    ASSERT_EQ(plate().getBallsCount(), 210);
    // The fixed seed repeats the same points on each run, so the angle and index printed on a
    // failure are enough to find the case again.
    auto random = engine::Random::seeded(11);
    for (float angle : {0.0f, 0.7f, 2.9f, 5.5f}) {
        plate().setAngle(angle);
        for (int i = 0; i < 400; ++i) {
            const engine::Vec2 p(static_cast<float>(random() % 20000) - 10000.0f,
                                 static_cast<float>(random() % 20000) - 10000.0f);
            EXPECT_EQ(plate().getPlateCellCollidedWithShootBall(p), nearestByBruteForce(p)) << angle << " " << i;
        }
    }
}

TEST_F(ShotFlightTest, ExactTestPicksTheFirstContactAndIgnoresMarkedBalls)
{
    addBalls({{-2, 0}, {0, 2}}, BallType::Blue);
    const engine::Vec2 below = plate().getCell(-2, 0)->getPositionInRoom();
    engine::Vec2 point;
    bool hexagon = false;
    PlateCell* cell = nullptr;
    // Up the middle: the ball below the hexagon comes first, at its 1.5r circle.
    ASSERT_TRUE(plate().getSegmentIntersectPosition(Segment(engine::Vec2(0, -12000), engine::Vec2(0, 0)), point,
                                                    hexagon, cell));
    EXPECT_FALSE(hexagon);
    EXPECT_EQ(cell, plate().getCell(-2, 0));
    EXPECT_NEAR(point.y, below.y - 1.5f * kR, 0.5f);
    // A marked ball is not there for the shot: the hexagon edge is met instead.
    plate().getCell(-2, 0)->markToBeBursted();
    ASSERT_TRUE(plate().getSegmentIntersectPosition(Segment(engine::Vec2(0, -12000), engine::Vec2(0, 0)), point,
                                                    hexagon, cell));
    EXPECT_TRUE(hexagon);
    EXPECT_EQ(cell, nullptr);
    EXPECT_EQ(plate().getPlateCellCollidedWithShootBall(below), nullptr);
    // A pass 1.5r beside a ball touches nothing.
    const engine::Vec2 side = plate().getCell(0, 2)->getPositionInRoom();
    // The line runs exactly along the edge of the 1.5r circle, which is outside because the limit
    // is strict. The point checks that follow pin the same edge from both sides, at 1.5r and
    // 1.49r.
    EXPECT_FALSE(plate().getSegmentIntersectPosition(
        Segment(side + engine::Vec2(1.5f * kR, -3000), side + engine::Vec2(1.5f * kR, 3000)), point, hexagon, cell));
    EXPECT_EQ(plate().getPlateCellCollidedWithShootBall(side + engine::Vec2(1.5f * kR, 0)), nullptr);
    EXPECT_EQ(plate().getPlateCellCollidedWithShootBall(side + engine::Vec2(1.49f * kR, 0)), plate().getCell(0, 2));
}

TEST_F(ShotFlightTest, HexagonHitWinsAfterTheReportDelay)
{
    addBalls({{0, 2}}, BallType::Blue);
    startShooting(2);
    int classicWins = 0;
    int hexagonReports = 0;
    room_.setCallbackWhenClassicGameWin([&] { ++classicWins; });
    room_.setCallbackWhenShootBallHitHexagon([&] { ++hexagonReports; });
    // The target is the plate's centre. The only ball sits to the side at (0, 2), so nothing
    // stands between the shooter and the hexagon.
    const engine::Vec2 start = room_.getShooterPosition();
    fire(BallType::Blue, {Segment(start, engine::Vec2(0, 0)), Segment()});
    frames(60);
    // The win is recorded within the first 60 frames, with the team emptied and shooting off,
    // while the win callback is still to come. It must have run exactly once after 60 more.
    EXPECT_TRUE(room_.isLevelWon());
    EXPECT_EQ(hexagonReports, 1);
    EXPECT_EQ(room_.getShootBall(), nullptr);
    EXPECT_EQ(room_.getCandidateBallsManager()->getCandidateBallsCount(), 0);
    EXPECT_FALSE(room_.isShootingEnabled());
    EXPECT_FLOAT_EQ(room_.getProgress(), 110.0f);
    EXPECT_EQ(classicWins, 0);
    frames(60);
    EXPECT_EQ(classicWins, 1);
}

TEST_F(ShotFlightTest, VortelWindDuringAShotRemovesItWithoutCountingItAttached)
{
    addBalls({{0, 2}, {0, 3}}, BallType::Blue);
    startShooting(3);
    int windEnds = 0;
    room_.setCallbackWhenVortelWindEnds([&] { ++windEnds; });
    // Stands in for the shot leaving the team, as fire() does not take a waiting ball itself:
    // three waiting become two.
    room_.getCandidateBallsManager()->destroyFirstWaitingBall();
    const engine::Vec2 start = room_.getShooterPosition();
    fire(BallType::Blue, {Segment(start, start + engine::Vec2(0, 5000)), Segment()});
    room_.activateVortelWind();
    EXPECT_EQ(room_.getShootBall(), nullptr);
    EXPECT_FALSE(room_.isShootingEnabled());
    // The team shrank by the fired ball only: no refill, as for a shot that burst nothing.
    EXPECT_EQ(room_.getCandidateBallsManager()->getCandidateBallsCount(), 2);
    frames(200);
    EXPECT_TRUE(room_.isShootingEnabled());
    EXPECT_EQ(windEnds, 1);
}

TEST_F(ShotFlightTest, AShotOfAColourGoneFromThePlateTakesTheFirstWaitingColour)
{
    addBalls({{0, 2}}, BallType::Blue);
    room_.createNewShootBall(BallType::Red);
    EXPECT_EQ(room_.getShootBall()->getType(), BallType::Red); // no waiting ball: red stays red
    startShooting(2);
    room_.createNewShootBall(BallType::Yellow);
    EXPECT_EQ(room_.getShootBall()->getType(), BallType::Blue);
    // With the last ball removed there is no plate colour to switch to, so yellow stays yellow
    // although balls are waiting.
    plate().removeBall(plate().getCell(0, 2));
    room_.createNewShootBall(BallType::Yellow);
    EXPECT_EQ(room_.getShootBall()->getType(), BallType::Yellow);
}
