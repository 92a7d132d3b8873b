/*
 * Calls single steps of the plate, its cells, the balls and the effects directly and checks that
 * each does its own share and no more. The constructor first gives the room a node for its game,
 * particle and scrap sprites. A test then runs one step and reads the state back; where steps come
 * in pairs, it also checks that the other half has not moved. Several tests repeat a step on
 * purpose, to show that it replaces or ignores what is already there.
 */
#include "PlayFieldFixture.h"

#include "src/playfield/Ball.h"
#include "src/playfield/BurstBallParticle.h"
#include "src/playfield/BurstBallsManager.h"
#include "src/playfield/CellDangerRange.h"
#include "src/playfield/ChocolateScrap.h"
#include "src/playfield/ChocolateScrapsManager.h"
#include "src/playfield/ChocolateScrapsPack.h"
#include "src/playfield/CollisionSpark.h"
#include "src/playfield/CollisionSparksEmitter.h"
#include "src/playfield/ShootBallTracesManager.h"
#include "src/playfield/VortelGameDebugger.h"

#include "engine/sprites/Sprite.h"

#include <cmath>
#include <vector>

namespace {

// The steps that the plate, the balls and the effects also offer one at a time.
class SeparateStepsTest : public PlayFieldFixture {
protected:
    // The base fixture is constructed first, so room_ and node_ already exist here. One node
    // serves all three roles.
    SeparateStepsTest()
    {
        room_.setGameNode(node_.get());
        room_.setParticlesNode(node_.get());
        room_.setScrapsNode(node_.get());
    }
};

TEST_F(SeparateStepsTest, TheWindSpinAloneDropsNothing)
{
    // These cells lie 4, 16 and 18 ball radii out. The last two are near the walls, so a spin that
    // also dropped balls there would lower the count.
    for (int column : {2, 8, 9}) {
        plate().addBall(0, column, BallType::Red, nullptr);
    }
    plate().startRotatingWhenVortelWind();
    EXPECT_EQ(plate().getBallsCount(), 3) << "the walls' balls stay";
    EXPECT_TRUE(plate().isRotatingVortelWind());
    // The wind spin and the impulse spin are separate states, and starting the first must not
    // switch on the second.
    EXPECT_FALSE(plate().isRotatingByImpulse());
    EXPECT_EQ(plate().getAngularVelocity(), -20.0f);
    EXPECT_TRUE(plate().getVortelWindSprite()->isVisible());
}

TEST_F(SeparateStepsTest, TheRingsFlashAsThePlatesTickMakesThem)
{
    plate().addBall(0, 9, BallType::Red, nullptr);
    PlateCell* cell = plate().getCell(0, 9);
    engine::Sprite* ring = cell->getInDangerRing();
    ASSERT_NE(ring, nullptr);
    const float full = room_.getDangerFactorOfBall(cell->getPositionInRoom(), cell->getRadius()) * 255.0f;
    plate().tickInDangerCellRingFlashing(0.25f);
    // The flash swings between 30 and 100 percent of the full opacity. After 0.25 s, sin(0.625) is
    // about 0.585 and f about 0.79, so the ring shows about 85 percent.
    const float f = (std::sin(2.5f * 0.25f) + 1.0f) / 2.0f;
    EXPECT_NEAR(ring->getOpacity(), full * (0.3f + 0.7f * f), 1.0f);
    // Updating the ring outside the flashing step brings back the full value, without the swing.
    cell->tryToUpdateInDangerRingOpacity();
    EXPECT_NEAR(ring->getOpacity(), full, 1.0f);
}

TEST_F(SeparateStepsTest, RangeSearchesAndOverlaps)
{
    std::vector<CellDangerRange> ranges(2);
    ranges[0].startAngle = 1.0f;
    ranges[0].endAngle = 1.5f;
    ranges[1].startAngle = 2.0f;
    ranges[1].endAngle = 2.6f;
    // The result points into the caller's own vector, so it holds only while that vector is left
    // unchanged. Null means that no range qualified.
    EXPECT_EQ(PlateCell::getRotatedAngleInAscendingRange(ranges, 0.5f, 2.5f, 1.2f), &ranges[0]);
    EXPECT_EQ(PlateCell::getRotatedAngleInAscendingRange(ranges, 0.5f, 2.5f, 2.0f), &ranges[1]);
    EXPECT_EQ(PlateCell::getRotatedAngleInAscendingRange(ranges, 2.1f, 3.0f, 0.0f), nullptr);
    EXPECT_EQ(PlateCell::getRotatedAngleInDescendingRange(ranges, 0.5f, 2.5f, 1.5f), &ranges[0]);
    // Null even though 1.0 is exactly where the first range starts.
    EXPECT_EQ(PlateCell::getRotatedAngleInDescendingRange(ranges, 1.5f, 2.5f, 1.0f), nullptr);
    // Ranges that only touch, such as 0 to 1 and 1 to 2, count as overlapping. Each pair goes to
    // both functions, and an ascending pair must get false from the descending one, and the other
    // way round.
    const struct {
        float a, b, c, d;
        bool ascending, descending;
    } cases[] = {
        {0, 1, 0.5f, 2, true, false}, {0, 1, 1, 2, true, false},     {0, 1, 1.5f, 2, false, false},
        {2, 1, 1.5f, 0, false, true}, {2, 1, 3, 2.5f, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlateCell::isTwoAscendingRangeOverlap(c.a, c.b, c.c, c.d), c.ascending) << c.a << c.b << c.c << c.d;
        EXPECT_EQ(PlateCell::isTwoDescendingRangeOverlap(c.a, c.b, c.c, c.d), c.descending) << c.a << c.b << c.c << c.d;
    }
}

TEST_F(SeparateStepsTest, ACellRecomputesItsPositionsFromRadiusAndAngles)
{
    const float r = VortelGameRoom::kBallRadius;
    const float c = 0.86602545f;
    struct Case {
        int row, column;
        float x, y; // in the plate's frame, in ball radii
    };
    // Odd rows, negative ones too, shift one radius to the left.
    const Case cases[] = {{1, 3, 5, 2 * c}, {-1, 3, 5, -2 * c}, {2, -2, -4, 4 * c}, {-3, -1, -3, -6 * c}};
    // Row 1, column 3, for example, lies 2 * 3 - 1 = 5 radii across and 2 * c up.
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.row << ", " << k.column);
        PlateCell* cell = plate().getCell(k.row, k.column);
        ASSERT_NE(cell, nullptr);
        const float x = k.x * r;
        const float y = k.y * r;
        float angle = std::atan2(y, x);
        // The cells in negative rows get a negative atan2, which is moved into the 0 to 2 pi range
        // that getAngle uses.
        if (angle < 0)
            angle += 6.2831855f;
        EXPECT_NEAR(cell->getRadius(), std::sqrt(x * x + y * y), 1e-3f);
        EXPECT_NEAR(cell->getAngle(), angle, 1e-5f);
        EXPECT_NEAR(cell->getPositionInPlate().x, x, 1e-3f);
        EXPECT_NEAR(cell->getPositionInPlate().y, y, 1e-3f);

        cell->rotate(0.5f);
        const float turned = angle + 0.5f;
        const engine::Vec2 room(cell->getRadius() * std::cos(turned), cell->getRadius() * std::sin(turned));
        // The room position is rebuilt from the radius and the turned angle. The scene position is
        // mapped from the room position, so this step comes before updatePositionInScene.
        cell->initializePositionInRoom();
        EXPECT_NEAR(cell->getPositionInPlate().x, x, 1e-3f) << "the plate frame does not turn";
        EXPECT_NEAR(cell->getPositionInPlate().y, y, 1e-3f);
        cell->updatePositionInScene();
        EXPECT_NEAR(cell->getPositionInRoom().x, room.x, 1e-3f);
        EXPECT_NEAR(cell->getPositionInRoom().y, room.y, 1e-3f);
        const engine::Vec2 scene = room_.roomToScenePosition(cell->getPositionInRoom());
        EXPECT_EQ(cell->getPositionInScene(), scene);
        cell->rotate(0.0f);
    }
    plate().getCenterHexagon().onCollidedWithShootBall();
    EXPECT_TRUE(plate().getCenterHexagon().getSprite()->isVisible());
}

TEST_F(SeparateStepsTest, CoverSpritesMadeAgainReplaceTheOldOnes)
{
    Ball* ball = pool_.getBall(BallType::Green, nullptr);
    engine::Sprite* sprite = ball->getSprite();
    // Counted before the covers are made again: a new cover added without taking out the old one
    // would raise the number.
    const size_t children = sprite->getChildrenCount();
    ball->createBottomLayerChocolateSprite();
    ball->createSecondLayerChocolateSprite();
    ball->createExpandChocolateSprite();
    EXPECT_EQ(sprite->getChildrenCount(), children);
    EXPECT_EQ(ball->getBottomLayerChocolateSprite()->getParent(), sprite);
    EXPECT_EQ(ball->getExpandChocolateSprite()->getZOrder(), 1);
    // Both chocolate layers share one rotation, even after each has been made anew.
    EXPECT_FLOAT_EQ(ball->getBottomLayerChocolateSprite()->getRotation(),
                    ball->getSecondLayerChocolateSprite()->getRotation());
    sprite->setRotation(33.0f);
    EXPECT_FLOAT_EQ(ball->getSpriteRotation(), 33.0f);
}

TEST_F(SeparateStepsTest, EffectsTakeTheirStepsApart)
{
    BurstBallsManager& bursts = *room_.getBurstBallsManager();
    bursts.preBufferParticles();
    bursts.burstBall(engine::Vec2(5, 5));
    ASSERT_EQ(bursts.getActiveCount(), 1u);
    BurstBallParticle* active = bursts.getActiveParticles().front().get();
    bursts.recycleParticle(active);
    EXPECT_EQ(bursts.getActiveCount(), 0u);
    EXPECT_EQ(bursts.getFreeCount(), 32u);
    // The particle is already free, so the list must stay at 32; a second entry would let one
    // particle serve two bursts at once.
    bursts.recycleParticle(active);
    EXPECT_EQ(bursts.getFreeCount(), 32u) << "a free particle is not listed twice";

    ChocolateScrapsManager& scraps = *room_.getChocolateScrapsManager();
    scraps.dropBottomLayerScraps(engine::Vec2(), 0.0f);
    scraps.dropSecondLayerScraps(engine::Vec2(), 0.0f);
    // 70 ticks of 1/60 s are about 1.17 s, long enough to end the bottom pack while no time has
    // passed for the second layer.
    for (int i = 0; i < 70; ++i)
        scraps.tickBottomLayerScraps(1.0f / 60);
    EXPECT_EQ(scraps.getBottomLayerPacks().getActiveCount(), 0u);
    EXPECT_EQ(scraps.getSecondLayerPacks().getActiveCount(), 1u) << "the other half did not run";
    scraps.tickSecondLayerScraps(1.2f);
    scraps.tickSecondLayerScraps(0.01f);
    EXPECT_EQ(scraps.getSecondLayerPacks().getActiveCount(), 0u);

    ChocolateScrapsPack pack(&room_, node_.get(), "ChocolateScrap", 8, 1.0f);
    const ChocolateScrap* first = pack.getScraps().front().get();
    // Making the scraps again replaces the set, so the pack holds 8 and not 16.
    pack.createScraps();
    EXPECT_EQ(pack.getScraps().size(), 8u);
    EXPECT_NE(pack.getScraps().front().get(), first);

    CollisionSpark spark(node_.get(), 5, 1.0f);
    spark.setPosition(engine::Vec2(7, 8));
    EXPECT_EQ(spark.getOrigin(), engine::Vec2(7, 8));
    // The root node is made before the emitter is activated, and live sparks are counted after a
    // tick has run.
    room_.getCollisionSparksEmitter()->createRootNode();
    room_.getCollisionSparksEmitter()->activate(engine::Vec2(1, 1), engine::Vec2(1, 0));
    room_.getCollisionSparksEmitter()->tick(0.1f);
    EXPECT_GT(room_.getCollisionSparksEmitter()->getLiveCount(), 0u);
}

TEST_F(SeparateStepsTest, ATracePointFadesOverItsSecond)
{
    ShootBallTracesManager::TracePoint point(&room_);
    point.activate(&room_, engine::Vec2(), true, BallType::Blue);
    point.tick(0.5f);
    EXPECT_TRUE(point.active);
    EXPECT_EQ(point.sprite->getOpacity(), 75);
    // 0.5 + 0.6 = 1.1 s is past the one-second life, so the point turns inactive and hides its
    // sprite.
    point.tick(0.6f);
    EXPECT_FALSE(point.active);
    EXPECT_FALSE(point.sprite->isVisible());
}

TEST_F(SeparateStepsTest, TheDebuggerMarksCentreWallsAndShooter)
{
    VortelGameDebugger debugger(&room_);
    debugger.addDebugMarkToScene();
    // The order of the marks matters to the checks below: the first sits at the plate's centre and
    // the last, in cyan, at the shooter.
    ASSERT_EQ(debugger.getMarks().size(), 7u);
    for (engine::Sprite* mark : debugger.getMarks())
        EXPECT_EQ(mark->getParent(), node_.get());
    EXPECT_EQ(debugger.getMarks().front()->getPosition(), room_.roomToScenePosition(engine::Vec2()));
    EXPECT_EQ(debugger.getMarks().back()->getColor(), (engine::Color3B{0, 255, 255}));
    EXPECT_EQ(debugger.getMarks().back()->getPosition(), room_.roomToScenePosition(room_.getShooterPosition()));
}

} // namespace
