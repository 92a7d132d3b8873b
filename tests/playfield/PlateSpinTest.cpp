/*
 * Checks how the plate turns and what stops it. A hit sets an initial angular velocity from its
 * angle and the ball count, and ticks then slow the plate to rest. While it turns, each cell's
 * path is compared with the angle ranges in which a ball at that radius would touch a wall or the
 * shooter. The later tests cover the warning ring, the opening spin and the wind, which use the
 * same ticks. Expected angles are rebuilt here from the wall positions, so they follow the room's
 * constants.
 */
#include "PlateTestHelpers.h"
#include "PlayFieldFixture.h"

#include "src/playfield/Ball.h"

#include "engine/sprites/Sprite.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kR = VortelGameRoom::kBallRadius;
constexpr double kPi = Vector::kPi;

// Expected size of the spin without its sign. It weakens as the plate fills: a square hit gives
// about 6.39 rad/s with 2 balls and about 6.01 with 3.
double impulseFor(double phi, int balls)
{
    return std::fabs(std::sin(phi)) * kPi / 14.0 * (1200.0 / (std::pow(balls, 1.6) + 40.0) + 0.6);
}

// Hits the ball of (0, 2) at the point on its radial line 1.5 times out, moving at `phi` from
// that line, so phi is exactly the angle the spin formula sees.
void hitAcross(RoundPlate& plate, double phi)
{
    PlateCell* hit = plate.getCell(0, 2);
    // Scaling the position keeps the point on the radial line whatever the plate's angle, so this
    // also works on a plate that has already turned.
    const engine::Vec2 point = hit->getPositionInRoom() * 1.5f;
    const double radial = std::atan2(point.y, point.x);
    const Vector direction =
        unitDirection(static_cast<float>(std::cos(radial + phi)), static_cast<float>(std::sin(radial + phi)));
    int burst = 0;
    // The target is green and the shots are red. Even the two hits made in one test give at most
    // two reds together, so nothing bursts and the ball count stays predictable.
    plate.onShootBallHitPlateBall(hit, point, BallType::Red, direction, burst);
}

using PlateSpinTest = PlayFieldFixture;

TEST_F(PlateSpinTest, AHitSpinsByWhereItLandsAndHowManyBallsThePlateHolds)
{
    const struct {
        double phi;
        bool strong;
        int sign;
    } rows[] = {
        {kPi / 2.0, false, 1},   {0.0, false, 0},      {kPi - 0.01, false, 1},
        {kPi + 0.01, false, -1}, {kPi / 2.0, true, 1}, {3.0 * kPi / 2.0, true, -1},
    };
    for (const auto& row : rows) {
        FreshField field;
        RoundPlate& plate = *field.room.getPlate();
        plate.setStrongSpin(row.strong);
        plate.addBall(0, 2, BallType::Green, nullptr);
        hitAcross(plate, row.phi);
        // The attached ball counts.
        ASSERT_EQ(plate.getBallsCount(), 2);
        const double expected = row.sign * impulseFor(row.phi, 2) * (row.strong ? 1.5 : 1.0);
        EXPECT_NEAR(plate.getInitialAngularVelocity(), expected, 1e-4) << row.phi;
        // This holds for the central hit as well: the impulse state starts even when its speed is
        // 0.
        EXPECT_EQ(plate.isRotatingByImpulse(), true);
        // Strong spin raises both the speed, by 1.5, and the time to rest, from 3 s to 7 s.
        EXPECT_EQ(plate.getImpulseDuration(), row.strong ? 7.0f : 3.0f);
    }
}

TEST_F(PlateSpinTest, TheSpinSlowsEvenlyToRestAndASecondHitAddsToIt)
{
    plate().addBall(0, 2, BallType::Green, nullptr);
    hitAcross(plate(), kPi / 2.0);
    const double omega0 = impulseFor(kPi / 2.0, 2);
    // The plate loses its speed evenly over 3 s, about 6.39 / 3 = 2.13 rad/s each second.
    const double alpha = -omega0 / 3.0;
    for (int i = 0; i < 60; ++i) {
        plate().tick(1.0f / 60.0f);
    }
    EXPECT_NEAR(plate().getAngularVelocity(), omega0 + alpha, 1e-4);
    // After 1 s the angle is 6.39 - 1.07 = 5.33. Adding up speed times frame time would miss this
    // by about 0.018, so the tolerance requires the exact formula for steady slowing.
    EXPECT_NEAR(plate().getAngle(), omega0 + 0.5 * alpha, 1e-4);
    const float before = plate().getAngularVelocity();

    hitAcross(plate(), kPi / 2.0);
    ASSERT_EQ(plate().getBallsCount(), 3);
    // The new impulse adds to the speed still left, about 4.26 + 6.01 = 10.28 rad/s, and the 3 s
    // start again. The attached ball already counts, hence 3.
    EXPECT_NEAR(plate().getInitialAngularVelocity(), before + impulseFor(kPi / 2.0, 3), 1e-4);
    const float restart = plate().getAngle();
    const double omega1 = plate().getInitialAngularVelocity();
    // 200 frames are 3.33 s, a little more than the 3 s the plate needs to stop.
    for (int i = 0; i < 200; ++i) {
        plate().tick(1.0f / 60.0f);
    }
    EXPECT_FALSE(plate().isRotatingByImpulse());
    EXPECT_NEAR(plate().getAngularVelocity(), 0.0f, 1e-5f);
    // Steady slowing over 3 s covers 1.5 times the starting speed: 5.33 + 15.41 = 20.74, which
    // wraps to about 1.89.
    const double travelled = std::fmod(restart + omega1 * 1.5, 2.0 * kPi);
    EXPECT_NEAR(plate().getAngle(), travelled, 1e-3);
    EXPECT_GE(plate().getAngle(), 0.0f);
    EXPECT_LT(plate().getAngle(), 6.2831855f);
}

TEST_F(PlateSpinTest, DangerRangesAscendWithTheRightWallSplitAndTheShooterArc)
{
    std::vector<CellDangerRange> list;
    const float d = 18.0f * kR;
    room_.getCellDangerAngleRanges(d, list);
    // The right wall's range contains angle 0, so it is split into a first entry starting at 0 and
    // a last one ending at 2*pi. The top and left walls lie between them.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.front().startAngle, 0.0f);
    EXPECT_EQ(list.front().startPoint, engine::Vec2(d, 0.0f));
    EXPECT_FLOAT_EQ(list.back().endAngle, 6.2831855f);
    const float right = room_.getInnerRightWall().start.x;
    // A ball at radius d and angle a has its centre at x = d * cos(a), so it is past the inner
    // wall as long as a is below acos(right / d).
    EXPECT_NEAR(list.front().endAngle, std::acos(right / d), 1e-4f);
    // The contact lies on the outer wall.
    EXPECT_NEAR(list.front().endPoint.x, VortelGameRoom::kHalfWidth, 0.05f);
    EXPECT_NEAR(list[1].startAngle, std::asin(room_.getInnerTopWall().start.y / d), 1e-4f);
    EXPECT_FLOAT_EQ(list[1].startNormal.y, -1.0f);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_LT(list[i].startAngle, list[i].endAngle);
        if (i > 0) {
            // Strict order with gaps between the ranges: an angle belongs to at most one of them.
            EXPECT_LT(list[i - 1].endAngle, list[i].startAngle);
        }
    }

    const float low = 14261.0f;
    // The list still holds the 4 earlier entries, so a size of 5 also shows that it is replaced
    // and not appended to.
    room_.getCellDangerAngleRanges(low, list);
    ASSERT_EQ(list.size(), 5u);
    const CellDangerRange& shooter = list[3];
    const float s = -VortelGameRoom::kShooterY;
    // The law of cosines for the triangle of room centre, ball and shooter, with the two balls
    // touching at a distance of 2 * kR. If the value were above 1 no such triangle would exist.
    const float beta = std::acos((low * low + s * s - 4.0f * kR * kR) / (2.0f * low * s));
    EXPECT_NEAR(shooter.startAngle, 1.5 * kPi - beta, 1e-4);
    EXPECT_NEAR(shooter.endAngle, 1.5 * kPi + beta, 1e-4);
    const engine::Vec2 ball(low * std::cos(shooter.startAngle), low * std::sin(shooter.startAngle));
    // Two balls of equal size touch halfway between their centres.
    const engine::Vec2 halfway = (ball + room_.getShooterPosition()) * 0.5f;
    EXPECT_NEAR(shooter.startPoint.x, halfway.x, 0.05f);
    EXPECT_NEAR(shooter.startPoint.y, halfway.y, 0.05f);
    // A circle too small to reach the shooter, or past it, has no shooter arc.
    room_.getCellDangerAngleRanges(12000.0f, list);
    EXPECT_EQ(list.size(), 4u);
}

// The cell lies at angle 0 of the plate, so the angles passed in are also those of its centre in
// the room. The edge that is hit depends on the direction: turning up enters a range at its start,
// turning down at its end.
TEST_F(PlateSpinTest, ContactAnglesWhileTurning)
{
    plate().addBall(0, 9, BallType::Black, nullptr);
    const PlateCell* cell = plate().getCell(0, 9);
    const float d = cell->getRadius();
    const float right = std::acos(room_.getInnerRightWall().start.x / d);
    const float top = std::asin(room_.getInnerTopWall().start.y / d);
    const float left = static_cast<float>(kPi) - std::acos(room_.getInnerRightWall().start.x / d);
    const struct {
        float from, to;
        bool descending;
        bool hits;
        float angle;
    } rows[] = {
        {0.6f, 1.0f, false, false, 0.0f},
        {1.0f, 1.3f, false, true, top},
        {2.0f, 1.7f, true, true, static_cast<float>(kPi) - top},
        {2.0f, 2.7f, false, true, left},
        {5.0f, 3.0f, true, true, static_cast<float>(2.0 * kPi) - left},
        {5.0f, 5.9f, false, true, static_cast<float>(2.0 * kPi) - right},
        // Across 2*pi upwards and across 0 downwards.
        {5.6f, 0.2f, false, true, static_cast<float>(2.0 * kPi) - right},
        {0.6f, 6.0f, true, true, right},
        {1.0f, 0.7f, true, false, 0.0f},
    };
    for (const auto& row : rows) {
        float angle = -1.0f;
        engine::Vec2 point;
        Vector normal;
        EXPECT_EQ(cell->getRotatedAngleInRangeWhenFirstHitWallOrShooter(row.from, row.to, angle, point, normal,
                                                                        row.descending),
                  row.hits)
            << row.from << " -> " << row.to;
        if (row.hits) {
            EXPECT_NEAR(angle, row.angle, 1e-4f) << row.from << " -> " << row.to;
        }
    }
}

TEST_F(PlateSpinTest, ThePlateStopsWhereTheFirstBallInDangerTouches)
{
    std::vector<std::pair<engine::Vec2, Vector>> reports;
    room_.setCallbackWhenBallHitWallOrShooter(
        [&](const engine::Vec2& point, const Vector& normal) { reports.emplace_back(point, normal); });
    // At angle 0 the ball in (0, 9) would already be past the right wall. 1.0 lies in the free gap
    // between the right and top ranges, and the plate is turned there before the ball is added.
    plate().setAngle(1.0f);
    plate().rotateByImpulse();
    plate().addBall(0, 9, BallType::Black, nullptr);
    plate().addBall(0, 2, BallType::Green, nullptr);
    hitAcross(plate(), kPi / 2.0);
    // The positive spin carries the ball up to the top wall. The limit of 120 frames only keeps a
    // missed contact from looping forever.
    for (int i = 0; i < 120 && reports.empty(); ++i) {
        plate().tick(1.0f / 60.0f);
    }
    ASSERT_EQ(reports.size(), 1u);
    const float top = std::asin(room_.getInnerTopWall().start.y / plate().getCell(0, 9)->getRadius());
    // At about 6 rad/s one frame covers 0.1 rad, so the tolerance shows that the plate stops at
    // the contact angle and not where the frame would have ended.
    EXPECT_NEAR(plate().getAngle(), top, 1e-4f);
    EXPECT_FALSE(plate().isRotatingByImpulse());
    EXPECT_EQ(plate().getAngularVelocity(), 0.0f);
    EXPECT_NEAR(reports[0].first.y, VortelGameRoom::kTop, 0.05f);
    EXPECT_FLOAT_EQ(reports[0].second.y, -1.0f);
    EXPECT_NEAR(plate().getCell(0, 9)->getPositionInRoom().y, room_.getInnerTopWall().start.y, 0.5f);
    // The ball still touches the wall, but a plate at rest must not report it again.
    plate().tick(1.0f / 60.0f);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PlateSpinTest, ASpringingBallInDangerDoesNotStopThePlate)
{
    int reports = 0;
    room_.setCallbackWhenBallHitWallOrShooter([&](const engine::Vec2&, const Vector&) { ++reports; });
    plate().setAngle(1.0f);
    plate().rotateByImpulse();
    plate().addBall(0, 9, BallType::Black, nullptr);
    plate().getCell(0, 9)->startSpring(plate().getCell(0, 9)->getPositionInRoom(), unitDirection(1.0f, 0.0f));
    // 1.3 lies inside the top range and would stop the plate if the ball were settled.
    plate().setAngle(1.3f);
    plate().rotateByImpulse();
    EXPECT_EQ(reports, 0);
}

TEST_F(PlateSpinTest, DangerFactorNearWallsAndTheShooter)
{
    const struct {
        float x, y, factor;
    } rows[] = {
        {0.0f, 0.0f, 0.0f},
        {9000.0f, 0.0f, 1.0f - (room_.getInnerRightWall().start.x - 9000.0f) / 5000.0f},
        {9500.0f, 0.0f, 1.0f},
        {3.0f * kR, VortelGameRoom::kShooterY, 5.0f / 6.0f},
    };
    for (const auto& row : rows) {
        const engine::Vec2 p(row.x, row.y);
        EXPECT_NEAR(room_.getDangerFactorOfBall(p, p.length()), row.factor, 1e-4f) << row.x << "," << row.y;
    }
}

TEST_F(PlateSpinTest, BallsInDangerWearAFlashingRing)
{
    plate().addBall(0, 9, BallType::Red, nullptr);
    plate().addBall(0, 2, BallType::Red, nullptr);
    PlateCell* cell = plate().getCell(0, 9);
    engine::Sprite* ring = cell->getInDangerRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(plate().getCell(0, 2)->getInDangerRing(), nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->getColor(), (engine::Color3B{255, 255, 0}));
    EXPECT_EQ(ring->getPosition(), cell->getPositionInScene());
    const float full = room_.getDangerFactorOfBall(cell->getPositionInRoom(), cell->getRadius()) * 255.0f;
    // Before the first tick the ring shows the full value of the danger factor, not a point of the
    // flashing curve.
    EXPECT_NEAR(ring->getOpacity(), full, 1.0f);
    plate().tick(0.25f);
    // sin(0.625) is 0.585, so f is 0.793 and the opacity 0.3 + 0.7 * 0.793 = 0.855 of full.
    // Flashing moves between 0.3 and 1.0 of it.
    const float f = (std::sin(2.5f * 0.25f) + 1.0f) / 2.0f;
    EXPECT_NEAR(ring->getOpacity(), full * (0.3f + 0.7f * f), 1.0f);
    plate().removeBall(cell);
    // Removing the ball hides the ring but leaves the sprite in place, so the pointer taken
    // earlier can still be asked.
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(PlateSpinTest, TheShowUpSpinEnablesShootingBeforeItEnds)
{
    const struct {
        bool strong;
    } rows[] = {{false}, {true}};
    int framesToRest[2] = {0, 0};
    for (int r = 0; r < 2; ++r) {
        // The source is set again for each row, so both plates start from the same draw: 50
        // becomes half a turn. Only the strength of the spin differs when the frame counts are
        // compared.
        engine::Random::setSystemRandomSource(engine::Random::scripted({50}));
        FreshField field;
        RoundPlate& plate = *field.room.getPlate();
        plate.setStrongSpin(rows[r].strong);
        plate.addBall(0, 2, BallType::Red, nullptr);
        plate.beforeGameStart();
        EXPECT_EQ(plate.getCell(0, 2)->getBall()->getSprite()->getScale(), 0.0f);
        plate.startRotatingShowUp();
        EXPECT_FLOAT_EQ(plate.getAngle(), 0.5f * 6.2831854820251465f);
        bool readyWhileSpinning = false;
        int frames = 0;
        // The frame limit ends the loop if the spin never stops, and the zero speed check below
        // then fails.
        while (plate.isRotatingShowUp() && frames < 2000) {
            plate.tick(1.0f / 60.0f);
            ++frames;
            // Shooting has to open while the plate is still turning, so the flag is read together
            // with the spin state in each frame.
            if (field.room.isReadyToShoot() && plate.isRotatingShowUp()) {
                readyWhileSpinning = true;
            }
        }
        EXPECT_TRUE(readyWhileSpinning);
        EXPECT_EQ(plate.getAngularVelocity(), 0.0f);
        EXPECT_FLOAT_EQ(plate.getCell(0, 2)->getBall()->getSprite()->getScale(),
                        plate.getCell(0, 2)->getBall()->getSpriteOriginalScale());
        framesToRest[r] = frames;
    }
    EXPECT_GT(framesToRest[1], framesToRest[0]);
}

TEST_F(PlateSpinTest, TheWindThrowsOffBallsByTheWallsAndWhatHangsOnThem)
{
    // (0, 8) and (1, 8) are near the wall, (0, 9) in danger, (1, 7) hangs only on (1, 8), and
    // (0, 2) on the ring stays.
    for (int column : {2, 8, 9}) {
        plate().addBall(0, column, BallType::Red, nullptr);
    }
    plate().addBall(1, 8, BallType::Blue, nullptr);
    plate().addBall(1, 7, BallType::Green, nullptr);
    plate().activateVortelWind();
    EXPECT_EQ(plate().getBallsCount(), 1);
    EXPECT_NE(plate().getCell(0, 2)->getBall(), nullptr);
    // Four of the five balls are handed to the drop manager: three by the walls and the one left
    // hanging.
    EXPECT_EQ(room_.getDropBallsManager()->getDropBalls().size(), 4u);
    EXPECT_TRUE(plate().isRotatingVortelWind());
    EXPECT_EQ(plate().getAngularVelocity(), -20.0f);
    EXPECT_TRUE(plate().getVortelWindSprite()->isVisible());
    // At most 10 s of frames. The wind sprite has to disappear together with the rotation.
    for (int i = 0; i < 600 && plate().isRotatingVortelWind(); ++i) {
        plate().tick(1.0f / 60.0f);
    }
    EXPECT_FALSE(plate().isRotatingVortelWind());
    EXPECT_FALSE(plate().getVortelWindSprite()->isVisible());
}

} // namespace
