/*
 * Follows an aim from touch to shot: which touches count as an aim, how the path runs through the
 * room, what a release fires, and how the arrow and the laser show the path. Paths are in room
 * units and touches in scene points, so the cases build points around the shooter in room units
 * and convert them with scene(). A touch or updateShootingPath sets the guide's path, and pathOf
 * reads it back. The arrow and laser cases hand that path to the drawing object themselves. Cases
 * that send touches need shooting enabled first.
 */
#include "RoomFixture.h"

#include "src/playfield/AimingArrow.h"
#include "src/playfield/AimingLaser.h"
#include "src/playfield/ShootBall.h"
#include "src/playfield/ShootingGuide.h"

#include <cmath>
#include <deque>

using AimingTest = RoomFixture;

namespace {

// Returns a copy, so a path taken before a release can still be compared after the guide has
// changed.
std::vector<Segment> pathOf(const VortelGameRoom& room)
{
    std::vector<Segment> segments;
    room.getShootingGuide()->getShootSegments(segments);
    return segments;
}

} // namespace

TEST_F(AimingTest, DirectAndSlingshotValidity)
{
    room_.enableShooting();
    const engine::Vec2 shooter = room_.getShooterPosition();
    const float right = room_.getInnerRightWall().start.x;
    const float top = room_.getInnerTopWall().start.y;
    // The limits on finger movement and on the height of a slingshot's start are in scene points,
    // while kR is in room units.
    const float sceneR = room_.roomToSceneLength(kR);
    struct Row {
        const char* what;
        engine::Vec2 start;  // room units
        engine::Vec2 moveTo; // room units; equal to start for a touch that does not move
        bool valid;
    };
    // A touch that starts above the shooter aims directly, at the finger; one that starts just
    // below it is a slingshot and aims away from the finger. Several rows come in pairs around a
    // limit: 1.19 and 1.21 radii around 1.2, and one unit above and below the inner top wall.
    const Row rows[] = {
        {"direct within 1.2r of the shooter", shooter + engine::Vec2(0, 1.19f * kR),
         shooter + engine::Vec2(0, 1.19f * kR), false},
        {"direct just beyond 1.2r", shooter + engine::Vec2(0, 1.21f * kR), shooter + engine::Vec2(0, 1.21f * kR), true},
        {"direct above the inner top wall", engine::Vec2(0, top + 1), engine::Vec2(0, top + 1), false},
        {"direct just below the top wall", engine::Vec2(0, top - 1), engine::Vec2(0, top - 1), true},
        {"direct below the shooter after starting above", shooter + engine::Vec2(0, 3 * kR),
         shooter - engine::Vec2(0, 3 * kR), false},
        {"direct on the right wall without moving", engine::Vec2(right, 0), engine::Vec2(right, 0), false},
        {"slingshot inside the walls", shooter - engine::Vec2(0, 0.2f * kR),
         shooter + engine::Vec2(-2 * kR, -0.3f * kR), true},
        {"slingshot on the right wall", shooter - engine::Vec2(0, 0.2f * kR),
         engine::Vec2(right, shooter.y - 0.3f * kR), false},
    };
    // The limits themselves count as too close: exactly 1.2 radii is refused, and so is the wall's
    // own x, while the next float towards the middle passes.
    EXPECT_TRUE(room_.isTooCloseToShooter(shooter + engine::Vec2(0, 1.2f * kR)));
    EXPECT_FALSE(room_.isTooCloseToLeftOrRightWall(engine::Vec2(std::nextafter(right, 0.0f), 0)));
    EXPECT_TRUE(room_.isTooCloseToLeftOrRightWall(engine::Vec2(right, 0)));
    for (const Row& row : rows) {
        room_.onTouchBegan(scene(row.start));
        // The side-wall rule depends on whether the finger has moved, so a row for a still touch
        // must not send a move.
        if (row.moveTo != row.start) {
            room_.onTouchMoved(scene(row.moveTo));
        }
        EXPECT_EQ(room_.isAimingActive(), row.valid) << row.what;
        // Ends the aim without firing, so the next row starts with none.
        room_.onTouchCanceled();
    }
    // The side-wall rule holds only until the finger has moved more than 0.4 scene radii.
    room_.onTouchBegan(scene(engine::Vec2(right, 0)));
    room_.onTouchMoved(scene(engine::Vec2(right, 0)) + engine::Vec2(0, 0.39f * sceneR));
    EXPECT_FALSE(room_.isAimingActive());
    // 0.39 radii was too little, but 0.41 lifts the rule for the rest of this touch. Going back to
    // the very start point, on the wall, therefore aims: having moved once counts, not the present
    // distance.
    room_.onTouchMoved(scene(engine::Vec2(right, 0)) + engine::Vec2(0, 0.41f * sceneR));
    room_.onTouchMoved(scene(engine::Vec2(right, 0)));
    EXPECT_TRUE(room_.isAimingActive());
    room_.onTouchCanceled();
    // A slingshot that begins within two scene radii of the bottom never aims.
    const engine::Vec2 low(scene(shooter).x, 2.0f * sceneR);
    room_.onTouchBegan(low);
    // The start is exactly two radii up, so the limit itself is refused. The pull of three radii
    // makes sure that the refusal does not come from a finger that has hardly moved.
    room_.onTouchMoved(low + engine::Vec2(3 * sceneR, 0));
    EXPECT_FALSE(room_.isAimingActive());
}

TEST_F(AimingTest, SlingshotAimsThroughTheShooter)
{
    room_.enableShooting();
    const engine::Vec2 shooter = room_.getShooterPosition();
    room_.onTouchBegan(scene(shooter - engine::Vec2(0, 0.2f * kR)));
    // The finger ends at (2, -1) radii from the shooter, so the shot leaves the opposite way,
    // along (-2, 1). That vector is sqrt(5) long, which gives a unit direction of about (-0.894,
    // 0.447).
    room_.onTouchMoved(scene(shooter + engine::Vec2(2 * kR, -kR)));
    ASSERT_TRUE(room_.isAimingActive());
    const std::vector<Segment> path = pathOf(room_);
    ASSERT_FALSE(path.empty());
    const engine::Vec2 d = (path[0].end - path[0].start).normalized();
    EXPECT_NEAR(d.x, -2.0f / std::sqrt(5.0f), 1e-3f);
    EXPECT_NEAR(d.y, 1.0f / std::sqrt(5.0f), 1e-3f);
}

TEST_F(AimingTest, PathBouncesOffInnerWallsAtMostSixTimes)
{
    const engine::Vec2 shooter = room_.getShooterPosition();
    const float left = room_.getInnerLeftWall().start.x;
    const float right = room_.getInnerRightWall().start.x;
    // A shallow aim crosses the room again and again: the path stops at the sixth wall.
    room_.updateShootingPath(shooter + engine::Vec2(9000, 1500));
    std::vector<Segment> path = pathOf(room_);
    ASSERT_EQ(path.size(), 6u);
    EXPECT_EQ(path[0].start, shooter);
    // The aim points right, so even segments end at the right wall and odd ones at the left. A
    // side wall flips the x direction and leaves y as it was.
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].end.x, i % 2 == 0 ? right : left, 0.5f) << i;
        if (i > 0) {
            const engine::Vec2 before = (path[i - 1].end - path[i - 1].start).normalized();
            const engine::Vec2 after = (path[i].end - path[i].start).normalized();
            EXPECT_NEAR(after.x, -before.x, 1e-4f) << i;
            EXPECT_NEAR(after.y, before.y, 1e-4f) << i;
        }
    }
    // Straight up: the top wall, then straight back down to the bottom wall, then up again.
    room_.updateShootingPath(shooter + engine::Vec2(0, 1000));
    path = pathOf(room_);
    // Hits on the top and bottom walls count towards the six as well, so a vertical path ends too.
    ASSERT_EQ(path.size(), 6u);
    EXPECT_NEAR(path[0].end.y, room_.getInnerTopWall().start.y, 0.5f);
    EXPECT_NEAR(path[1].end.y, room_.getInnerBottomWall().start.y, 0.5f);
}

TEST_F(AimingTest, ReleaseFiresTheFirstWaitingBallAlongTheLastAppliedAim)
{
    addBalls({{0, 2}, {1, 2}}, BallType::Blue);
    startShooting(3);
    // Read before the release, because firing takes this ball from the candidates and leaves two
    // of the three.
    const BallType first = room_.getCandidateBallsManager()->getFirstWaitingBallType();
    const engine::Vec2 shooter = room_.getShooterPosition();
    room_.onTouchBegan(scene(shooter + engine::Vec2(-3000, 3000)));
    const std::vector<Segment> aimed = pathOf(room_);
    // The release point mirrors the aim, yet the shot keeps to the path of the touch that began
    // it. The position given with the end of a touch does not aim again.
    room_.onTouchEnded(scene(shooter + engine::Vec2(3000, 3000)));
    ASSERT_NE(room_.getShootBall(), nullptr);
    EXPECT_EQ(room_.getShootBall()->getType(), first);
    EXPECT_EQ(room_.getShootCount(), 1);
    EXPECT_EQ(room_.getCandidateBallsManager()->getCandidateBallsCount(), 2);
    EXPECT_FALSE(room_.isAimingActive());
    ASSERT_FALSE(room_.getShootBall()->getPath().getPathSegments().empty());
    EXPECT_EQ(room_.getShootBall()->getPath().getPathSegments()[0].segment.end, aimed[0].end);
}

TEST_F(AimingTest, ReleaseWithAnEmptyTeamFiresNothing)
{
    // Enabling shooting permits an aim but supplies no balls. The release then has nothing to
    // fire, and still has to end the aim and hide the arrow.
    room_.enableShooting();
    room_.onTouchBegan(scene(room_.getShooterPosition() + engine::Vec2(0, 3000)));
    ASSERT_TRUE(room_.isAimingActive());
    room_.onTouchEnded(engine::Vec2());
    EXPECT_EQ(room_.getShootBall(), nullptr);
    EXPECT_FALSE(room_.isAimingActive());
    EXPECT_TRUE(room_.getAimingArrow()->isHiding());
}

TEST_F(AimingTest, LaserPointsAreInterpolatedHeldThenAppliedOnePerFrame)
{
    std::deque<engine::Vec2> queue;
    // Five points between the ends plus the two ends make seven, in steps of 60 / 6 = 10 along x.
    VortelGameRoom::interpolatePoints(queue, engine::Vec2(0, 0), engine::Vec2(60, 6), 5);
    ASSERT_EQ(queue.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(queue[i].x, 10.0f * i, 1e-4f);
    }

    room_.enableShooting();
    room_.activateLaserAiming();
    const engine::Vec2 shooter = room_.getShooterPosition();
    room_.onTouchBegan(scene(shooter + engine::Vec2(0, 3000)));
    room_.onTouchMoved(scene(shooter + engine::Vec2(3000, 3000)));
    // The jump to the new aim is queued as seven points, as above, not applied at once.
    EXPECT_EQ(room_.getQueuedAimPoints().size(), 7u);
    frames(8); // the 0.12 s hold
    EXPECT_EQ(room_.getQueuedAimPoints().size(), 7u);
    // After the hold each frame takes one point from the queue: 7 - 3 = 4.
    frames(3);
    EXPECT_EQ(room_.getQueuedAimPoints().size(), 4u);
    room_.onTouchEnded(engine::Vec2());
    // Points not yet applied are dropped with the release, so they cannot steer a later aim.
    EXPECT_TRUE(room_.getQueuedAimPoints().empty());
}

TEST_F(AimingTest, ArrowStopsAtTheFirstBounce)
{
    const engine::Vec2 shooter = room_.getShooterPosition();
    const engine::Vec2 aim = shooter + engine::Vec2(9000, 1500);
    room_.updateShootingPath(aim);
    AimingArrow& arrow = *room_.getAimingArrow();
    arrow.setTouchPosition(aim, pathOf(room_));
    // The length is in scene points: the distance to the first bounce less 1.2 ball radii, the
    // same margin around the shooter in which a touch does not aim.
    const float toBounce = scene(shooter).distance(scene(pathOf(room_)[0].end));
    EXPECT_NEAR(arrow.getTargetLength(), toBounce - 1.2f * room_.roomToSceneLength(kR), 1e-2f);
    frames(60);
    // Being active means still animating, not being shown: the arrow is at full opacity here. The
    // laser below follows the same rule.
    EXPECT_FALSE(arrow.isActive());
    EXPECT_FLOAT_EQ(arrow.getCurrentOpacity(), 255.0f);
}

TEST_F(AimingTest, LaserEndsAtThePlateOrDrawsAllButTheLastSegment)
{
    AimingLaser& laser = *room_.getAimingLaser();
    const engine::Vec2 shooter = room_.getShooterPosition();
    room_.updateShootingPath(shooter + engine::Vec2(9000, 1500));
    laser.setGuidePathSegments(pathOf(room_));
    // The five flown segments are longer than the laser's 59000 units: it stops in the fourth.
    EXPECT_EQ(laser.getSlotsCount(), 4);
    EXPECT_FLOAT_EQ(laser.getLaserLength(), AimingLaser::kMaxLength);

    // Straight up the middle with a ball below the hexagon: one slot, ending at the ball's 1.5r.
    addBalls({{-2, 0}}, BallType::Red);
    room_.updateShootingPath(shooter + engine::Vec2(0, 1000));
    laser.setGuidePathSegments(pathOf(room_));
    // The path ends at the ball, so its only segment is drawn. Leaving out the last segment
    // applies to a path that ends at a wall.
    ASSERT_EQ(laser.getSlotsCount(), 1);
    const engine::Vec2 ball = plate().getCell(-2, 0)->getPositionInRoom();
    EXPECT_NEAR(laser.getSlot(0).segment.end.distance(ball), 1.5f * kR, 1.0f);
    // The line begins one radius above the shooter's centre, not at the centre itself.
    EXPECT_NEAR(laser.getSlot(0).segment.start.y, shooter.y + kR, 1e-2f);
    // Growth: 50000 units a second, so three fifths of that is drawn whole after 0.6 s.
    EXPECT_TRUE(laser.isActive());
    for (int i = 0; i < 30; ++i) {
        laser.tick(0.02f);
    }
    EXPECT_FALSE(laser.isActive());
    EXPECT_FLOAT_EQ(laser.getCurrentOpacity(), 255.0f);
}
