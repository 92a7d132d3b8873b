/*
 * Exercises the small display helpers one by one: angle and geometry functions, encoded paths, a
 * curve move, particle files, the motion trace, the shake action and the slider. Pure functions
 * are compared with hand-worked values, while actions and nodes are put into the fixture's scene
 * and driven by frames() or step(). Some tests fill the shared sprite frame and texture caches or
 * replace the shared random source, so the fixture resets these after each test.
 */
#include "WidgetFixture.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "src/widgets/Base64EncodedPath.h"
#include "src/widgets/CatmullRomToEx.h"
#include "src/widgets/DictionaryCache.h"
#include "src/widgets/MathHelpers.h"
#include "src/widgets/MotionTrace.h"
#include "src/widgets/ParticleSystemEx.h"
#include "src/widgets/ShakeAction.h"
#include "src/widgets/Slider.h"

#include <cmath>

namespace {

using engine::Vec2;

class DisplayHelpersTest : public WidgetFixture {
protected:
    // The random source and both caches outlive a test, so they are reset here and cannot
    // influence the next one. The base fixture is torn down last.
    void TearDown() override
    {
        engine::Random::setSystemRandomSource({});
        engine::SpriteFrameCache::sharedInstance().removeSpriteFrames();
        engine::TextureCache::sharedInstance().removeAllTextures();
        WidgetFixture::TearDown();
    }
    // Runs count frames of dt seconds each; at the default rate 40 frames last about 0.67 s.
    void frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            step(dt);
    }
};

TEST_F(DisplayHelpersTest, TrigonometryTablesWrapAnglesAndGeometryHelpers)
{
    // Angles wrap into one turn and lose their fraction: -30 is looked up as 330, and 725.9
    // becomes 5.9 after two turns and then 5.
    EXPECT_FLOAT_EQ(MathHelpers::getFromCosTable(-30), static_cast<float>(std::cos(330 * M_PI / 180)));
    EXPECT_FLOAT_EQ(MathHelpers::getFromSinTable(725.9f), static_cast<float>(std::sin(5 * M_PI / 180)));
    EXPECT_FLOAT_EQ(MathHelpers::getFromCosTable(-360), 1.0f);
    EXPECT_FLOAT_EQ(MathHelpers::getFromSinTable(90), 1.0f);
    // getLen2 and getDis2 return squares, 3*3 + 4*4 = 25, which saves a square root. getMHDis adds
    // the absolute differences, 3 + 4 = 7.
    EXPECT_EQ(MathHelpers::getLen2(Vec2(3, 4)), 25);
    EXPECT_EQ(MathHelpers::getDis2(Vec2(1, 1), Vec2(4, 5)), 25);
    EXPECT_EQ(MathHelpers::getMHDis(Vec2(1, 1), Vec2(4, -3)), 7);
    // The distance is signed: a point to the left of the direction from the first line point to
    // the second is positive, one to the right negative.
    EXPECT_FLOAT_EQ(MathHelpers::pointDistanceToLine(Vec2(0, 2), Vec2(0, 0), Vec2(5, 0)), 2);
    EXPECT_FLOAT_EQ(MathHelpers::pointDistanceToLine(Vec2(0, -2), Vec2(0, 0), Vec2(5, 0)), -2);
    const struct {
        Vec2 v;
        float radians;
    } angles[] = {{Vec2(0, 0), 0},
                  {Vec2(0, 3), static_cast<float>(M_PI / 2)},
                  {Vec2(0, -3), static_cast<float>(-M_PI / 2)},
                  {Vec2(-2, 0), static_cast<float>(-M_PI)},
                  {Vec2(1, 1), static_cast<float>(M_PI / 4)},
                  {Vec2(-1, 1), static_cast<float>(3 * M_PI / 4)}};
    // The negative x axis gives -pi, where std::atan2 with a positive zero y would give +pi. The
    // zero vector gives 0.
    for (const auto& a : angles)
        EXPECT_FLOAT_EQ(fangle(a.v), a.radians) << a.v.x << "," << a.v.y;
    Vec2 left;
    Vec2 right;
    f1(Vec2(0, 0), Vec2(10, 0), 2, left, right);
    EXPECT_EQ(left, Vec2(10, 2));
    EXPECT_EQ(right, Vec2(10, -2));
    Vec2 crossing;
    ASSERT_TRUE(MathHelpers::lineIntersection(Vec2(0, 0), Vec2(2, 2), Vec2(0, 2), Vec2(2, 0), crossing));
    EXPECT_EQ(crossing, Vec2(1, 1));
    // The result for this direction is 270 and not -90.
    EXPECT_FLOAT_EQ(MathHelpers::angleFromCosSin(0, -1), 270);
}

TEST_F(DisplayHelpersTest, AShrunkTriangleKeepsItsSidesAMarginInside)
{
    // A 3-4-5 right triangle: incircle radius 1 about (1, 1).
    Vec2 a(0, 0);
    // Each side moves inwards by 0.5, so the corner at the right angle lands on (0.5, 0.5) and the
    // incircle radius drops from 1 to 0.5.
    Vec2 b(4, 0);
    Vec2 c(0, 3);
    ASSERT_TRUE(MathHelpers::shrinkTriangle(a, b, c, 0.5f));
    EXPECT_NEAR(a.x, 0.5f, 1e-5f);
    EXPECT_NEAR(a.y, 0.5f, 1e-5f);
    EXPECT_NEAR(MathHelpers::pointDistanceToLine(b, Vec2(0, 0), Vec2(4, 0)), 0.5f, 1e-5f);
    EXPECT_NEAR(std::sqrt(MathHelpers::incircleRadius2(a, b, c)), 0.5f, 1e-5f);
    // A margin equal to the incircle radius would shrink the triangle to a point. The call reports
    // failure, and the corner checked below keeps its value.
    Vec2 d(0, 0);
    Vec2 e(4, 0);
    Vec2 f(0, 3);
    EXPECT_FALSE(MathHelpers::shrinkTriangle(d, e, f, 1.0f)) << "nothing is left inside the incircle";
    EXPECT_EQ(e, Vec2(4, 0));
}

TEST_F(DisplayHelpersTest, EncodedPathDecodesStartStepsAndDrift)
{
    // The old point shows that decoding replaces the content of the vector instead of appending to
    // it.
    std::vector<Vec2> points = {Vec2(9, 9)};
    // Scale 2, drift (4, 0), start (10, 20), steps (2, -2) and (4, 0), all halved.
    ASSERT_TRUE(Base64EncodedPath::decodeBase64EncodedBezierPath("2,4:0|10:20|Av4EAA==", points, 1.0f, Vec2(100, 100)));
    // The start (10, 20) is halved to (5, 10) and moved by the origin (100, 100), which gives
    // (105, 110).
    EXPECT_EQ(points, (std::vector<Vec2>{Vec2(105, 110), Vec2(106, 109), Vec2(109, 109)}));
    // A null text fails and also empties the output, so a caller is not left with the previous
    // path.
    EXPECT_FALSE(Base64EncodedPath::decodeBase64EncodedBezierPath(nullptr, points, 1.0f, Vec2()));
    EXPECT_TRUE(points.empty());
    // Nothing follows the colon, so y has to become 0 rather than keep the -1 it held before the
    // call.
    const char field[] = "12:";
    int x = -1;
    int y = -1;
    Base64EncodedPath::getPointCoordinate(field, field + 3, x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 0);
}

TEST_F(DisplayHelpersTest, CatmullRomMoveEndsAtItsLastPoint)
{
    auto* node = engine::Node::create();
    scene_->addChild(node);
    node->runAction(CatmullRomToEx::create(0.5f, {Vec2(0, 0), Vec2(10, 10), Vec2(20, 0)}));
    // 40 frames run past the 0.5 s of the move, so the final position is checked and not one
    // shortly before it.
    frames(40);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
}

TEST_F(DisplayHelpersTest, ParticleFilesAreParsedOnceAndCanDrawFromABatch)
{
    auto* first = ParticleSystemEx::create("coin_drop_spark.plist", nullptr, "");
    ASSERT_NE(first, nullptr);
    // The dictionary cache is looked up by full path, not by the bare file name.
    const std::string path = engine::FileUtils::sharedFileUtils()->fullPathForFilename("coin_drop_spark.plist");
    const engine::PlistValue* cached = DictionaryCache::getDictionary(path);
    ASSERT_NE(cached, nullptr);
    EXPECT_NE(ParticleSystemEx::create("coin_drop_spark.plist", nullptr, ""), nullptr);
    // The same pointer after a second creation shows that the cached dictionary was reused and not
    // replaced.
    EXPECT_EQ(DictionaryCache::getDictionary(path), cached);
    EXPECT_EQ(ParticleSystemEx::create("NoSuchEmitter.plist", nullptr, ""), nullptr);

    // The frame has to be in the cache before it can be found by name. The batch is then built on
    // that frame's texture, so the particles and their batch share one texture.
    engine::SpriteFrameCache::sharedInstance().addSpriteFramesWithFile("GameScene.plist");
    engine::SpriteFrame* frame = engine::SpriteFrameCache::sharedInstance().spriteFrameByName("SparkParticle.png");
    ASSERT_NE(frame, nullptr);
    auto* batch = engine::SpriteBatchNode::createWithTexture(frame->getTexture());
    auto* batched = ParticleSystemEx::createWithBatchNode("coin_drop_spark.plist", batch, "SparkParticle.png");
    ASSERT_NE(batched, nullptr);
    EXPECT_EQ(batched->getBatchNode(), batch);
    EXPECT_EQ(batched->getTexture(), frame->getTexture());
}

TEST_F(DisplayHelpersTest, MotionTraceRoundsCornersKeepsItsLengthAndFadesOut)
{
    auto* trace = MotionTrace::create(10);
    scene_->addChild(trace);
    trace->push(Vec2(10, 10));
    // A repeated point adds nothing, and a single point has no length to draw, hence no vertices.
    trace->push(Vec2(10, 10));
    EXPECT_EQ(trace->getPoints().size(), 1u);
    EXPECT_EQ(trace->getVertexCount(), 0);

    trace->push(Vec2(60, 10));
    trace->push(Vec2(60, 60)); // a corner at (60, 10): rounded into 17 curve points
    EXPECT_EQ(trace->getPoints().size(), 1u + 17u + 1u);
    // The two legs are 50 long each. Cutting the corner makes the path a little shorter than 100,
    // and the lower bound catches a curve that cuts off too much.
    EXPECT_LT(trace->getTotalLength(), 100.0f);
    EXPECT_GT(trace->getTotalLength(), 90.0f);
    EXPECT_EQ(trace->getVertexCount(), 1 + 2 * 18 + 2 * (MotionTrace::kCapSegments + 1));
    EXPECT_EQ(trace->getColors()[0].r, 50);

    // These pushes extend the line to y = 600, well over 500 in all. The trace drops its old end
    // to stay within 200, and the newest point is kept.
    for (int i = 2; i <= 10; ++i)
        trace->push(Vec2(60, 60.0f * i));
    EXPECT_LE(trace->getTotalLength(), 200.0f);
    EXPECT_EQ(trace->getPoints().back(), Vec2(60, 600));

    // Stopping starts a fade that shortens the trace. After 20 frames of 0.01 s fewer than two
    // points remain, so nothing is drawn.
    trace->stop();
    EXPECT_TRUE(trace->isDimming());
    frames(20, 0.01f);
    EXPECT_FALSE(trace->isDimming());
    EXPECT_LT(trace->getPoints().size(), 2u);
    EXPECT_EQ(trace->getVertexCount(), 0);

    Vec2 a;
    Vec2 b;
    // (1, 1) lies inside the circle of radius 5, and no tangent passes through an inner point.
    EXPECT_FALSE(MotionTrace::calculatePointAndCircleTangentPoints(Vec2(), 5, Vec2(1, 1), a, b));
    ASSERT_TRUE(MotionTrace::calculatePointAndCircleTangentPoints(Vec2(), 5, Vec2(10, 0), a, b));
    EXPECT_NEAR((a - Vec2(10, 0)).x * a.x + (a - Vec2(10, 0)).y * a.y, 0, 1e-3); // radius meets tangent square
    Vec2 tangents[4];
    // Between circles of equal radius the outer tangents run parallel to the line of centres, so
    // both ends of the first one lie at y = -2.
    ASSERT_TRUE(MotionTrace::calculateCircleCircleTangents(Vec2(0, 0), 2, Vec2(10, 0), 2, tangents));
    EXPECT_EQ(tangents[0].y, -2);
    EXPECT_EQ(tangents[1], Vec2(10, -2));
    // With unequal radii the tangent is slanted, so the check is that each end lies on its own
    // circle, at distance 4 and 2 from the centres.
    ASSERT_TRUE(MotionTrace::calculateCircleCircleTangents(Vec2(0, 0), 4, Vec2(10, 0), 2, tangents));
    EXPECT_NEAR(tangents[0].length(), 4, 1e-4);
    EXPECT_NEAR((tangents[1] - Vec2(10, 0)).length(), 2, 1e-4);
    // The small circle lies wholly inside the large one (1 + 2 < 10), so they have no common
    // tangent.
    EXPECT_FALSE(MotionTrace::calculateCircleCircleTangents(Vec2(0, 0), 10, Vec2(1, 0), 2, tangents));
}

TEST_F(DisplayHelpersTest, ShakeMovesWithinItsRangeAndPutsTheTargetBack)
{
    // A fixed seed makes the shake repeat the same offsets in each run.
    engine::Random::setSystemRandomSource(engine::Random::seeded(7));
    auto* node = engine::Node::create();
    node->setPosition(100, 100);
    scene_->addChild(node);
    node->runAction(ShakeAction::actionWithDuration(1.0f, 4.0f, 20.0f));
    // Without this flag the range checks would also pass for a node that stood still.
    bool moved = false;
    for (int i = 0; i < 50; ++i) {
        step(1.0f / 60.0f);
        EXPECT_LE(std::fabs(node->getPositionX() - 100), 4.0f);
        EXPECT_LE(std::fabs(node->getPositionY() - 100), 4.0f);
        moved = moved || node->getPosition() != Vec2(100, 100);
    }
    EXPECT_TRUE(moved);
    // The 50 frames above last 0.83 s of the 1 s shake; 20 more take it past its end.
    frames(20);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_EQ(node->getActionByTag(ShakeAction::kShakeTag), nullptr);

    // The long duration ensures that the speed of 0, and not the end of the action, stops this
    // shake. The target must return at once and stay there in later frames.
    auto* shake = ShakeAction::actionWithDuration(10.0f, 4.0f, 20.0f);
    node->runAction(shake);
    frames(5);
    shake->setSpeed(0);
    EXPECT_TRUE(shake->isStopped());
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    frames(5);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(DisplayHelpersTest, SliderClampsItsValueAndFollowsTheFinger)
{
    auto* track = engine::Sprite::createWithTexture(engine::TextureCache::sharedInstance().addImage("GameWall.png"),
                                                    engine::Rect(0, 0, 200, 20));
    auto* knob = engine::Sprite::createWithTexture(track->getTexture(), engine::Rect(0, 0, 20, 20));
    int calls = 0;
    Slider* slider = Slider::SliderWithSprites(track, knob, [&](Slider*) { ++calls; });
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(Slider::SliderWithFiles("NoSuchTrack.png", "NoSuchKnob.png", nullptr), nullptr);
    // Values are clamped to 100, and while the slider is disabled a new value does not reach the
    // callback.
    slider->SetValue(150);
    EXPECT_EQ(calls, 0); // a new slider is disabled
    slider->setEnabled(true);
    slider->SetValue(150);
    EXPECT_EQ(slider->getValue(), 100);
    EXPECT_EQ(knob->getPositionX(), 100);
    EXPECT_EQ(calls, 1);

    slider->setPosition(160, 240);
    scene_->addChild(slider);
    // Values 0 to 100 map to knob positions -100 to 100 on the 200-point track, so with the slider
    // centred at 160 the track spans x 60 to 260.
    slider->SetValue(0); // knob at x -100
    began(200, 240);     // 40 right of the centre, far from the knob
    EXPECT_FALSE(slider->isTouchActive());
    ended(200, 240);
    // With track touches on, a touch away from the knob is accepted too and sets the value: (210 -
    // 60) / 200 of the range is 75.
    slider->setTrackTouches(true);
    began(210, 240);
    EXPECT_TRUE(slider->isTouchActive());
    EXPECT_FLOAT_EQ(slider->getValue(), 75);
    moved(110, 250);
    EXPECT_FLOAT_EQ(slider->getValue(), 25);
    moved(110, 300); // outside the touch area ends the drag
    EXPECT_FALSE(slider->isTouchActive());
    ended(110, 300);
}

} // namespace
