/*
 * Checks the short-lived visual effects of the playing field and the progress bar. Most effects
 * follow one cycle: a room or manager call starts them, tick advances them, and finished pieces go
 * to a free list for the next use. The tests step time by hand and compare frames, opacity, scale
 * and the active and free counts at chosen moments. The progress bar differs, as its filling is
 * moved by the engine's action manager and not by tick.
 */
#include "PlayFieldFixture.h"

#include "src/playfield/Ball.h"
#include "src/playfield/BurstBallParticle.h"
#include "src/playfield/BurstBallsManager.h"
#include "src/playfield/ChocolateScrap.h"
#include "src/playfield/ChocolateScrapsManager.h"
#include "src/playfield/ChocolateScrapsPack.h"
#include "src/playfield/CollisionSpark.h"
#include "src/playfield/CollisionSparksEmitter.h"
#include "src/playfield/FlyOutKey.h"
#include "src/playfield/HexagonBrokenPartsManager.h"
#include "src/playfield/ProgressBar.h"
#include "src/playfield/ShootBallTracesManager.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {

// A power of two, so sums of frames are exact and a test can land right on a limit such as 0.5 s
// or 1 s.
constexpr float kFrame = 1.0f / 64.0f;

class EffectsTest : public PlayFieldFixture {
protected:
    // One node serves as game, particle and scrap layer, so the effects have a parent for their
    // sprites before a test starts any.
    EffectsTest()
    {
        room_.setGameNode(node_.get());
        room_.setParticlesNode(node_.get());
        room_.setScrapsNode(node_.get());
    }

    template <typename T>
    static void tickFor(T& effect, float seconds, float dt = kFrame)
    {
        // Rounded, not cut: 1.9 s at 1/60 s could come out just under 114 in float, and cutting
        // would lose a tick.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) {
            effect.tick(dt);
        }
    }
};

TEST_F(EffectsTest, ABurstShowsFiveFramesForAThirdOfASecondThenIsReused)
{
    BurstBallsManager& bursts = *room_.getBurstBallsManager();
    room_.beforeGameStart();
    EXPECT_EQ(bursts.getFreeCount(), 32u);
    room_.burstBall(BallType::Red, engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(bursts.getFreeCount(), 31u);
    EXPECT_EQ(bursts.getActiveCount(), 1u);
    tickFor(bursts, 17 * kFrame);
    bursts.tick(kFrame);
    // 18 frames = 0.28 s: frame 4 showing, not yet fading.
    EXPECT_EQ(bursts.getActiveCount(), 1u);
    // This makes 21 frames, 0.328125 s, which is still short of the end at 0.3333 s.
    tickFor(bursts, 3 * kFrame);
    EXPECT_EQ(bursts.getActiveCount(), 1u);
    bursts.tick(kFrame);
    // 22 frames = 0.34375 s: past 0.3333 s, back in the free list.
    EXPECT_EQ(bursts.getActiveCount(), 0u);
    EXPECT_EQ(bursts.getFreeCount(), 32u);
    EXPECT_FALSE(bursts.isActive());
}

TEST_F(EffectsTest, BurstFramesAndFade)
{
    BurstBallParticle particle(&room_);
    particle.activate(engine::Vec2(10.0f, 20.0f));
    // Five frames share a third of a second, so each lasts 1/15 s. For example 0.25 * 15 = 3.75
    // shows frame 3, and 0.296875 * 15 = 4.45 shows frame 4.
    const struct {
        float until;
        int frame;
        bool active;
    } rows[] = {{0.05f, 0, true}, {0.125f, 1, true}, {0.2f, 2, true}, {0.25f, 3, true}, {0.296875f, 4, true}};
    float t = 0.0f;
    for (const auto& row : rows) {
        // Stops at the last whole tick not beyond the row's time, so the 0.05 row is checked at
        // 3/64 = 0.046875 s and the 0.2 row at 0.1875 s. The small margin absorbs rounding in the
        // comparison.
        while (t + kFrame <= row.until + 1e-6f) {
            particle.tick(kFrame);
            t += kFrame;
        }
        EXPECT_EQ(particle.getFrameIndex(), row.frame) << row.until;
        EXPECT_TRUE(particle.getFrame(row.frame)->isVisible()) << row.until;
        EXPECT_EQ(particle.isActive(), row.active) << row.until;
    }
    // Now at 0.316875 s, inside the fade of the last frame. The next 0.02 s reaches 0.336875 s,
    // past the end, and the particle switches itself off.
    particle.tick(0.02f);
    EXPECT_LT(particle.getFrame(4)->getOpacity(), 255);
    EXPECT_GT(particle.getFrame(4)->getOpacity(), 0);
    particle.tick(0.02f);
    EXPECT_FALSE(particle.isActive());
    EXPECT_FALSE(particle.getFrame(4)->isVisible());
}

TEST_F(EffectsTest, BreakingTwoLayersDropsThreeThenEightScrapsThatFadeInOneSecond)
{
    BallCoverInfo two;
    two.twoLayerChocolate = true;
    Ball* ball = plate().addBall(0, 2, BallType::Red, &two);
    ChocolateScrapsManager& scraps = *room_.getChocolateScrapsManager();
    // The bottom layer can't go while the second one covers it, so this call must not drop any
    // scraps either.
    ball->removeBottomLayerChocolate();
    EXPECT_FALSE(scraps.isActive());
    ball->removeSecondLayerChocolate();
    ASSERT_EQ(scraps.getSecondLayerPacks().getActiveCount(), 1u);
    EXPECT_EQ(scraps.getSecondLayerPacks().getActivePacks().front()->getScraps().size(), 3u);
    ball->removeBottomLayerChocolate();
    ASSERT_EQ(scraps.getBottomLayerPacks().getActiveCount(), 1u);
    const auto& pieces = scraps.getBottomLayerPacks().getActivePacks().front()->getScraps();
    EXPECT_EQ(pieces.size(), 8u);
    EXPECT_FALSE(ball->isCoveredByChocolate());
    for (const auto& piece : pieces) {
        // Gravity is negative here, which is why the factor 0.40 gives the upper bound and 0.79
        // the lower one.
        EXPECT_LE(piece->getGravity(), room_.roomToSceneLength(VortelGameRoom::kGravity) * 0.40f + 1e-4f);
        EXPECT_GE(piece->getGravity(), room_.roomToSceneLength(VortelGameRoom::kGravity) * 0.79f - 1e-4f);
    }
    tickFor(scraps, 0.5f);
    // The value fits a fade of 1 - t * t: at 0.5 s that is 0.75 * 255 = 191.25, cut to 191.
    EXPECT_EQ(pieces.front()->getSprite()->getOpacity(), 191);
    tickFor(scraps, 0.5f);
    EXPECT_FALSE(pieces.front()->isFlying());
    // The pieces have stopped, but it takes one more tick for the packs to move to the free lists.
    scraps.tick(kFrame);
    EXPECT_FALSE(scraps.isActive());
    EXPECT_EQ(scraps.getBottomLayerPacks().getFreeCount(), 1u);
    EXPECT_EQ(scraps.getSecondLayerPacks().getFreeCount(), 1u);
    // The next break reuses the pack.
    room_.dropBottomLayerChocolateScraps(engine::Vec2(), 0.0f);
    EXPECT_EQ(scraps.getBottomLayerPacks().getFreeCount(), 0u);
    EXPECT_EQ(scraps.getBottomLayerPacks().getActiveCount(), 1u);
}

TEST_F(EffectsTest, SparksStreamAtTwentyFiveASecondUntilFiftyAndStopAfterDeactivation)
{
    CollisionSparksEmitter& sparks = *room_.getCollisionSparksEmitter();
    sparks.activate(engine::Vec2(100.0f, 100.0f), engine::Vec2(1.0f, 0.0f));
    // 25 sparks are due in one second, but 60 float steps may add up to slightly less, hence the
    // range of 24 to 25.
    tickFor(sparks, 1.0f, 1.0f / 60.0f);
    EXPECT_GE(sparks.getLiveCount(), 24u);
    EXPECT_LE(sparks.getLiveCount(), 25u);
    tickFor(sparks, 1.5f, 1.0f / 60.0f);
    // Sparks live 2 s, so the stream is held at 50, one short while a spark makes way.
    EXPECT_GE(sparks.getLiveCount(), 49u);
    EXPECT_LE(sparks.getLiveCount(), 50u);
    // Deactivation stops new sparks and leaves the live ones to finish. The youngest may be almost
    // new, so the emitter is still active after 1.9 s and empty after 2.1 s, just past a spark's
    // life of 2 s.
    sparks.deactivate();
    tickFor(sparks, 1.9f, 1.0f / 60.0f);
    EXPECT_TRUE(sparks.isActive());
    tickFor(sparks, 0.2f, 1.0f / 60.0f);
    EXPECT_EQ(sparks.getLiveCount(), 0u);
    EXPECT_FALSE(sparks.isActive());
    // With no spark alive, the free count is the number made so far. The second run needs about
    // 12, fewer than that, so the sum of free and live sparks must not grow.
    const size_t made = sparks.getFreeCount();
    sparks.activate(engine::Vec2(), engine::Vec2());
    tickFor(sparks, 0.5f, 1.0f / 60.0f);
    EXPECT_EQ(sparks.getFreeCount() + sparks.getLiveCount(), made);
}

TEST_F(EffectsTest, ASparkStopsSpinningAfterOneSecondEitherWay)
{
    for (uint32_t sign : {0u, 1u}) {
        // The third draw sets the direction of spin: 0 gives a positive speed and 1 a negative
        // one. Both are tried, since slowing down must end at zero from either side and not turn
        // the spark back.
        engine::Random::setSystemRandomSource(engine::Random::scripted({90, 50, sign, 0}));
        CollisionSpark spark(node_.get(), 5, 1.0f);
        spark.emit(engine::Vec2(), 1.0f);
        EXPECT_EQ(spark.getAngularSpeed() > 0.0f, sign == 0u);
        tickFor(spark, 1.0f);
        // The angle reached after one second is the reference; half a second later it may differ
        // by no more than half a degree. The spark itself lives on to 2 s.
        const float stopped = spark.getSprite()->getRotation();
        tickFor(spark, 0.5f);
        EXPECT_NEAR(spark.getSprite()->getRotation(), stopped, 0.5f);
        EXPECT_FALSE(spark.isFinished());
        tickFor(spark, 0.5f);
        EXPECT_TRUE(spark.isFinished());
        EXPECT_FALSE(spark.getSprite()->isVisible());
    }
}

TEST_F(EffectsTest, TraceDotsAlternateInSizeAndFadeInOneSecond)
{
    ShootBallTracesManager& traces = *room_.getShootBallTracesManager();
    for (int i = 0; i < 4; ++i) {
        traces.addTracePoint(engine::Vec2(100.0f * i, 0.0f), BallType::Blue);
    }
    const auto& points = traces.getActivePoints();
    std::vector<float> scales;
    for (const auto& point : points) {
        scales.push_back(point->sprite->getScale());
    }
    ASSERT_EQ(scales.size(), 4u);
    EXPECT_LT(scales[0], scales[1]);
    EXPECT_FLOAT_EQ(scales[0], scales[2]);
    EXPECT_FLOAT_EQ(scales[1], scales[3]);
    EXPECT_FLOAT_EQ(scales[0], 0.7f * scales[1]);
    EXPECT_EQ(points.front()->sprite->getColor(), Ball::getBallColor(BallType::Blue));
    // Another manager (the next level) carries the alternation on: the fifth dot is small.
    ShootBallTracesManager next(&room_);
    next.addTracePoint(engine::Vec2(), BallType::Red);
    EXPECT_FLOAT_EQ(next.getActivePoints().front()->sprite->getScale(), scales[0]);

    tickFor(traces, 0.5f);
    EXPECT_EQ(points.front()->sprite->getOpacity(), 75);
    // 31 ticks on top of the 32 before make 63, one short of a second. The next tick completes the
    // fade and frees all four dots.
    tickFor(traces, 0.484375f);
    EXPECT_EQ(traces.getActivePoints().size(), 4u);
    traces.tick(kFrame);
    EXPECT_TRUE(traces.getActivePoints().empty());
    EXPECT_EQ(traces.getFreeCount(), 4u);
    EXPECT_FALSE(traces.isActive());
}

TEST_F(EffectsTest, HexagonPartsStartOnACircleTurnedWithThePlateAndTheLeftOnesFlyLeft)
{
    // The angle is set before activate, because the starting points and the sprite rotation are
    // expected to follow it. The turn also moves part 1 off the vertical through the centre (90
    // degrees becomes about 107), so its side is clear.
    plate().setAngle(0.3f);
    HexagonBrokenPartsManager& parts = *room_.getHexagonBrokenPartsManager();
    parts.activate();
    const engine::Vec2 centre = room_.roomToScenePosition(engine::Vec2());
    const float reach = 2.0f * room_.roomToSceneLength(VortelGameRoom::kBallRadius);
    for (int i = 0; i < HexagonBrokenPartsManager::kPartCount; ++i) {
        const auto& part = parts.getPart(i);
        EXPECT_NEAR(part.startPoint.distance(centre), reach, 1e-3f);
        const float theta = 0.3f + static_cast<float>(Vector::kPi) * (1.0f / 6.0f + i / 3.0f);
        EXPECT_NEAR(part.startPoint.x - centre.x, reach * std::cos(theta), 1e-3f);
        EXPECT_EQ(part.vx <= 0.0f, part.startPoint.x < centre.x) << i;
        // Sprites turn in degrees with the opposite sign to the plate: 0.3 rad becomes about
        // -17.19 degrees.
        EXPECT_FLOAT_EQ(part.sprite->getRotation(), -0.3f * 180.0f / static_cast<float>(Vector::kPi));
    }
    tickFor(parts, 2.0f);
    for (int i = 0; i < HexagonBrokenPartsManager::kPartCount; ++i) {
        EXPECT_FALSE(parts.getPart(i).flying);
        EXPECT_EQ(parts.getPart(i).sprite->getOpacity(), 0);
    }
    // The break rings the key sound 0.2 s later through the queue.
    EXPECT_EQ(queue_.pendingCount(), 1u);
}

TEST_F(EffectsTest, TheFlyOutKeySwellsTwentyFoldAndFadesInOneAndAHalfSeconds)
{
    FlyOutKey& key = *room_.getFlyOutKey();
    key.activate();
    EXPECT_TRUE(key.getKey()->isVisible());
    tickFor(key, 0.75f);
    // Growth follows the square of the elapsed share: halfway, 0.5 * 0.5 = 0.25 of the 19-fold
    // increase gives 5.75 times the starting scale. At the end 1 + 19 gives 20.
    EXPECT_NEAR(key.getKey()->getScale(), key.getStartScale() * (1.0f + 0.25f * 19.0f), 1e-3f);
    tickFor(key, 0.75f);
    EXPECT_FALSE(key.isActive());
    EXPECT_NEAR(key.getGlow()->getScale(), 20.0f * key.getStartScale(), 1e-3f);
    EXPECT_EQ(key.getGlow()->getOpacity(), 0);
}

TEST_F(EffectsTest, TheProgressBarLightsStarsAtFiveFiftyAndOneHundredPerCent)
{
    FreshField field;
    field.room.setUINode(field.node.get());
    // Actions wait for a running node.
    field.node.get()->onEnter();
    ProgressBar bar(&field.room);
    engine::ActionManager& actions = *engine::Director::sharedDirector()->getActionManager();
    bar.updateProgress(3.0f);
    EXPECT_EQ(bar.getActivatedStars(), 0);
    // Up to 3 points jump at once.
    EXPECT_FLOAT_EQ(bar.getFilling()->getPercentage(), 3.0f);
    // One update can pass several thresholds: going from 3 to 60 lights the stars at 5 and 50
    // together.
    bar.updateProgress(60.0f);
    EXPECT_EQ(bar.getActivatedStars(), 2);
    EXPECT_TRUE(bar.getStar(0).lit);
    EXPECT_TRUE(bar.getStar(1).lit);
    EXPECT_FALSE(bar.getStar(2).lit);
    EXPECT_TRUE(bar.getStar(1).bright->isVisible());
    // Larger changes animate over (difference / 100) * 2 s.
    const float shown = 50.0f + 10.0f / 50.0f * 45.2381f;
    const float duration = (shown - 3.0f) / 100.0f * 2.0f;
    EXPECT_FLOAT_EQ(bar.getFilling()->getPercentage(), 3.0f);
    actions.update(duration / 2.0f);
    EXPECT_NEAR(bar.getFilling()->getPercentage(), 3.0f + (shown - 3.0f) / 2.0f, 0.01f);
    actions.update(duration);
    EXPECT_NEAR(bar.getFilling()->getPercentage(), shown, 1e-3f);
    // Past 100 per cent nothing changes until the third star is lit.
    bar.updateProgress(110.0f);
    EXPECT_EQ(bar.getActivatedStars(), 2);
    EXPECT_EQ(bar.getFilling()->getNumberOfRunningActions(), 0u);
    bar.updateProgress(100.0f);
    EXPECT_EQ(bar.getActivatedStars(), 3);
    bar.updateProgress(110.0f);
    // The bar still shows about 59.05, so the move to 100 takes about 0.82 s and one second
    // completes it. By the formula 110 would give about 104.3; the bar stops at 100.
    actions.update(1.0f);
    EXPECT_FLOAT_EQ(bar.getFilling()->getPercentage(), 100.0f);
    field.node.get()->onExit();
    EXPECT_EQ(ProgressBar::shownValueOf(12.0f), 12.0f);
}

} // namespace
