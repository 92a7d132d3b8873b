/*
 * Draws progress timers, bitmap-font labels, nested clipping nodes and particles into a small
 * frame and checks single pixels against colours worked out by hand. Each test writes its pictures
 * or font first, builds a node tree on them, renders it and then reads the frame back, so a pixel
 * check speaks only for the latest render. Several tests change a node and render it again, and
 * settings made earlier in the test still hold for the later checks. The font cache and the random
 * source outlive a single test, so what is put in them is cleared afterwards.
 */
#include "RenderFixture.h"

#include "engine/actions/ProgressTo.h"
#include "engine/events/NotificationCenter.h"
#include "engine/label/BMFontCache.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/ClippingRectNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/GLHeaders.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "support/TestFont.h"

using engine::Color4B;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

class WidgetRenderTest : public RenderFixture {
protected:
    // The font cache is a singleton, so it is emptied before the base fixture tears down and a
    // later test reads its font files anew.
    void TearDown() override
    {
        engine::BMFontCache::sharedInstance().removeAll();
        RenderFixture::TearDown();
    }
    // Writes the font description and its page picture before creating the label from them. A
    // failed creation is only recorded, because a fatal assertion can't be used in a function that
    // returns a value; the caller may therefore receive null.
    engine::LabelBMFont* testLabel(const std::string& text)
    {
        writeText("test.fnt", test_font::kFnt);
        writePng("test_0.png", test_font::kPageWidth, test_font::kPageHeight, test_font::pagePixel);
        engine::LabelBMFont* label = engine::LabelBMFont::create(text, "test.fnt");
        EXPECT_NE(label, nullptr);
        return label;
    }
};

TEST_F(WidgetRenderTest, BarProgressTimerAtHalfFillsFromItsMidpoint)
{
    writePng("bar.png", 32, 16, kWhite);
    // (midpoint, change rate, a point that is filled, one that is not), bar at (16, 16)..(48, 32).
    struct Case {
        engine::Vec2 midpoint;
        engine::Vec2 rate;
        engine::Vec2 filled;
        engine::Vec2 empty;
    };
    // At 50 percent half of the bar's 32x16 points are filled. Along x that is 16..32 from
    // midpoint 0, 32..48 from midpoint 1 and 24..40 from midpoint 0.5; with the rate along y it is
    // y 16..24 across the full width.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {20, 24}, {44, 24}},
        {{1, 0}, {1, 0}, {44, 24}, {20, 24}},
        {{0, 0}, {0, 1}, {32, 18}, {32, 30}},
        {{0.5f, 0.5f}, {1, 0}, {32, 24}, {18, 24}},
    };
    for (const Case& c : cases) {
        auto* timer = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
        ASSERT_NE(timer, nullptr);
        timer->setType(engine::ProgressTimer::Type::Bar);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(50);
        timer->setPosition(32, 24);
        // The picture is white, so the filled part shows exactly this tint.
        timer->setColor(engine::Color3B(255, 235, 0));
        render(timer);
        EXPECT_TRUE(colorNear(pixel(int(c.filled.x), int(c.filled.y)), Color4B(255, 235, 0, 255)))
            << c.midpoint.x << "," << c.rate.x;
        EXPECT_TRUE(colorNear(pixel(int(c.empty.x), int(c.empty.y)), kBlack)) << c.midpoint.x << "," << c.rate.x;
    }
}

TEST_F(WidgetRenderTest, ProgressToDrivesTheTimerAndPercentagesAreClamped)
{
    writePng("bar.png", 32, 16, kWhite);
    auto* scene = engine::Scene::create();
    engine::Director::sharedDirector()->runWithScene(scene);
    auto* timer = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
    scene->addChild(timer);
    timer->setPercentage(20);
    timer->runAction(engine::ProgressTo::create(1.0f, 70.0f));
    // Thirty steps of 1/60 s are half of the action's one second: 20 + (70 - 20) * 0.5 = 45. The
    // next thirty reach the end value. The halfway check allows for rounding in the summed steps.
    for (int i = 0; i < 30; ++i)
        engine::Director::sharedDirector()->stepFrame(1.0f / 60.0f);
    EXPECT_NEAR(timer->getPercentage(), 45.0f, 0.01f);
    for (int i = 0; i < 30; ++i)
        engine::Director::sharedDirector()->stepFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 70.0f);
    timer->setPercentage(140);
    EXPECT_EQ(timer->getPercentage(), 100.0f);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    // At zero percent there is no geometry at all, rather than quads without area.
    EXPECT_TRUE(timer->getQuads().empty());
}

TEST_F(WidgetRenderTest, ProgressTimerOpacityTintsItsQuadAndRadialSweepsClockwise)
{
    writePng("disc.png", 32, 32, kWhite);
    auto* timer = engine::ProgressTimer::create(engine::Sprite::create("disc.png"));
    timer->setPosition(32, 32);
    // No type is set here, so this relies on radial being the timer's default. The disc covers
    // (16, 16)..(48, 48) and the sweep turns about (32, 32).
    timer->setPercentage(25);
    timer->setOpacity(128);
    render(timer);
    // A quarter from twelve o'clock clockwise: the top-right quadrant, at half opacity.
    EXPECT_TRUE(colorNear(pixel(40, 40), Color4B(128, 128, 128, 255)));
    EXPECT_TRUE(colorNear(pixel(24, 40), kBlack));
    EXPECT_TRUE(colorNear(pixel(40, 24), kBlack));
    timer->setPercentage(75);
    timer->setOpacity(255);
    render(timer);
    // Three quarters of a clockwise sweep leave only the top-left quadrant empty.
    EXPECT_TRUE(colorNear(pixel(24, 24), kWhite));
    EXPECT_TRUE(colorNear(pixel(24, 40), kBlack));
}

TEST_F(WidgetRenderTest, LabelGlyphsLandWhereTheFontPutsThem)
{
    engine::LabelBMFont* label = testLabel("AB");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(10, 10);
    render(label);
    // Line top y 20; glyphs rows 11..19; A over x 10..16, B kerned to x 16..22.
    EXPECT_TRUE(colorNear(pixel(12, 15), kRed));
    EXPECT_TRUE(colorNear(pixel(19, 15), kGreen));
    EXPECT_TRUE(colorNear(pixel(24, 15), kBlack));
    // Row 19 is the exclusive end of the glyph rows, so it is already background, while row 11 is
    // the first one drawn.
    EXPECT_TRUE(colorNear(pixel(12, 19), kBlack));
    EXPECT_TRUE(colorNear(pixel(12, 11), kRed));
    EXPECT_GT(renderer().getLastFrameDrawCalls(), 0u);

    // Cut at width 10: B would end at 12, so only A is drawn.
    label->setWidth(10);
    label->setOverflow(engine::LabelBMFont::Overflow::Cut);
    render(label);
    EXPECT_TRUE(colorNear(pixel(12, 15), kRed));
    EXPECT_TRUE(colorNear(pixel(19, 15), kBlack));

    // The label's colour and opacity reach its glyphs.
    label->setColor(engine::Color3B(0, 0, 255));
    label->setOpacity(128);
    render(label);
    EXPECT_TRUE(colorNear(pixel(12, 15), kBlack));
    // Blue times a red glyph is black at any opacity, so the check above proves only the tint.
    // With a white tint the opacity of 128, still set, shows as half red.
    label->setColor(engine::Color3B(255, 255, 255));
    render(label);
    EXPECT_TRUE(colorNear(pixel(12, 15), Color4B(128, 0, 0, 255)));
}

// Five labels of four glyphs each make twenty quads, and all of them take their picture from the
// same font page, which lets them go out in one call.
TEST_F(WidgetRenderTest, GlyphsOfManyLabelsOfOneFontShareOneDrawCall)
{
    auto* root = engine::Node::create();
    for (int i = 0; i < 5; ++i) {
        engine::LabelBMFont* label = testLabel("ABAB");
        label->setPosition(32, 6 + 12 * i);
        root->addChild(label);
    }
    render(root);
    EXPECT_EQ(renderer().getLastFrameDrawCalls(), 1u);
}

TEST_F(WidgetRenderTest, ClipsNestAndIntersect)
{
    auto* root = engine::Node::create();
    auto* outer = engine::ClippingRectNode::create(engine::Size(32, 32));
    // The outer clip covers (8, 8)..(40, 40) in the frame.
    outer->setPosition(8, 8);
    auto* inner = engine::ClippingRectNode::create(engine::Size(32, 32));
    inner->setPosition(16, 16); // world (24, 24)..(56, 56): only (24, 24)..(40, 40) is inside both
    inner->addChild(engine::LayerColor::create(kGreen, 64, 64));
    outer->addChild(engine::LayerColor::create(kBlue, 8, 8));
    outer->addChild(inner);
    // Drawn after the inner clip ends, still inside the outer one.
    auto* late = engine::LayerColor::create(kRed, 64, 64);
    late->setPosition(0, 28);
    outer->addChild(late);
    root->addChild(outer);
    auto* after = engine::LayerColor::create(kWhite, 4, 4);
    after->setPosition(58, 2);
    root->addChild(after);
    render(root);
    EXPECT_TRUE(colorNear(pixel(10, 10), kBlue));
    EXPECT_TRUE(colorNear(pixel(30, 30), kGreen));
    // This point is inside the inner rectangle but right of the outer one's edge at x 40, so it
    // stays black only if the two are intersected.
    EXPECT_TRUE(colorNear(pixel(45, 30), kBlack));
    // The late layer starts at y 8 + 28 = 36. It shows at y 38, where the inner clip no longer
    // matters, and is cut at y 40 by the outer clip.
    EXPECT_TRUE(colorNear(pixel(20, 38), kRed));
    EXPECT_TRUE(colorNear(pixel(20, 45), kBlack));
    // This square lies outside both clips, so it appears only if clipping has ended with the outer
    // node.
    EXPECT_TRUE(colorNear(pixel(60, 4), kWhite));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(WidgetRenderTest, ParticlesDrawAtTheirPlacesWithTheirFrame)
{
    // Blue on the left, white on the right; the particles show the frame of the right half.
    auto* texture = engine::TextureCache::sharedInstance().addImage(
        writePng("halves.png", 8, 4, [](int x, int) { return x < 4 ? kBlue : kWhite; }));
    engine::Random::setSystemRandomSource(engine::Random::seeded(1));
    auto* system = engine::ParticleSystem::createWithTotalParticles(1);
    system->setDisplayFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(4, 0, 4, 4)));
    system->setLife(5);
    // At 100 particles a second one is due every 0.01 s, so the single update of 0.02 s is enough
    // to emit the only particle.
    system->setEmissionRate(100);
    system->setStartSize(8);
    // The tint multiplies the frame: white gives red, whereas the blue half would give black.
    // Equal start and end colours keep the result independent of the particle's age.
    system->setStartColor(engine::Color4F(1, 0, 0, 1));
    system->setEndColor(engine::Color4F(1, 0, 0, 1));
    // The source is offset from the system, so the particle is centred at (20 + 10, 32) and the
    // system's own position stays empty.
    system->setSourcePosition(engine::Vec2(10, 0));
    system->setPosition(20, 32);
    system->update(0.02f);
    render(system);
    EXPECT_TRUE(colorNear(pixel(30, 32), kRed));
    EXPECT_TRUE(colorNear(pixel(20, 32), kBlack));
    // The random source is set for the whole process, so the seeded one must not stay for later
    // tests.
    engine::Random::setSystemRandomSource({});
}

TEST_F(WidgetRenderTest, SimulatedContextLossReloadsInPlaceAndTellsObservers)
{
    engine::LabelBMFont* label = testLabel("A");
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(10, 10);
    render(label);
    ASSERT_TRUE(colorNear(pixel(12, 15), kRed));
    int told = 0;
    engine::NotificationCenter::sharedInstance()->addObserver(
        this, [&](engine::Ref*) { ++told; }, engine::Renderer::kEventComeToForeground);
    renderer().simulateContextLoss();
    // The observer captures a local counter by reference, so it is removed before that counter
    // goes out of scope.
    engine::NotificationCenter::sharedInstance()->removeAllObservers(this);
    EXPECT_EQ(told, 1);
    // The same label object is drawn again without being rebuilt, so its texture and program must
    // have been restored behind the pointers it holds.
    render(label);
    EXPECT_TRUE(colorNear(pixel(12, 15), kRed));
}

} // namespace
