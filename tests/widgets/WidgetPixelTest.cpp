/*
 * Draws the custom widgets offscreen and compares single pixels with worked-out colours. The
 * fixture puts a white layer at the bottom of a root node, tests add their widgets on top, and
 * render() followed by pixel() reads the result. Several tests also throw the graphics context
 * away and post the surface notification, after which the same widgets must draw as before without
 * being set up again. Shared programs are counted as well, to show that rebuilding neither repeats
 * nor leaks work.
 */
#include "engine/render/RenderFixture.h"

#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLProgram.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "src/widgets/GLProgramWithUniforms.h"
#include "src/widgets/GrayscaleSprite.h"
#include "src/widgets/GrayscaleToGradientSprite.h"
#include "src/widgets/ScrollView.h"
#include "src/widgets/VerticalScrollBar.h"

#include <vector>

namespace {

using engine::Color4B;

const Color4B kBlack(0, 0, 0, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(255, 0, 0, 255);

// The generated shaders, drawn offscreen into 64 x 64 points.
class WidgetPixelTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        engine::FileUtils::sharedFileUtils()->addSearchPath(std::string(QUILLORA_ASSET_DIR) + "/");
        root_ = engine::Node::create();
        root_->addChild(engine::LayerColor::create(kWhite, 64, 64));
        // Registers a 16 x 16 red frame under a name, so that sprites can be made from it without
        // an atlas file.
        auto* red = engine::SpriteFrame::createWithTexture(solidTexture(16, 16, kRed), engine::Rect(0, 0, 16, 16));
        engine::SpriteFrameCache::sharedInstance().addSpriteFrame(red, "Red.png");
        writePng("White.png", 16, 16, kWhite);
    }
    void place(engine::Node* node, float x, float y)
    {
        node->setPosition(x, y);
        root_->addChild(node);
    }

    engine::Node* root_ = nullptr;
};

// The three sprites are 16 points wide around x 12, 32 and 52, so they do not touch and each
// sampled pixel belongs to one of them.
TEST_F(WidgetPixelTest, ShaderSpritesDrawGreyAndTintedAlsoAfterAContextLoss)
{
    writePng("Grey.png", 16, 16, Color4B(128, 128, 128, 255));
    place(GrayscaleSprite::createWithSpriteFrameName("Red.png"), 12, 12);
    auto* tinted = GrayscaleToGradientSprite::create("Grey.png");
    // Set once, before the loop. The second pass therefore also shows that the tint survives the
    // loss of the program's uniform values.
    tinted->setColor(0.2f, 0.4f, 1.6f);
    place(tinted, 32, 12);
    place(GrayscaleToGradientSprite::create("Grey.png"), 52, 12); // colour never set
    // Pure red weighs about 0.299 in luminance, and 0.299 * 255 is about 76.
    const Color4B grey(76, 76, 76, 255);                          // red's luminance
    // Mid grey: a shade of the tint, its channel above 1 brighter but not flattened to 255.
    const Color4B tint(81, 99, 202, 255);
    const Color4B untinted(64, 64, 64, 255);

    for (int pass = 0; pass < 2; ++pass) {
        render(root_);
        EXPECT_TRUE(colorNear(pixel(12, 12), grey)) << pass;
        EXPECT_TRUE(colorNear(pixel(32, 12), tint)) << pass;
        EXPECT_TRUE(colorNear(pixel(52, 12), untinted)) << pass;
        // Above the sprites, which end at y 20, the background must stay untouched.
        EXPECT_TRUE(colorNear(pixel(32, 40), kWhite)) << pass;
        // The device throws its GL objects away; the game rebuilds on the notification.
        renderer().simulateContextLoss();
        // Must follow the loss, since the sprites rebuild their program in the context that exists
        // when the notification arrives.
        engine::NotificationCenter::sharedInstance()->postNotification(kNotificationGLSurfaceRecreated);
    }
}

// The gradient runs from a dark shade of the tint through the tint's own shade to white, the
// same for a tint above 1 as for one below.
TEST_F(WidgetPixelTest, GreysRunFromADarkShadeOfTheTintToWhite)
{
    struct Case {
        unsigned char grey;
        Color4B shown;
    };
    const Case cases[] = {
        {0, Color4B(8, 15, 61, 255)},
        {128, Color4B(81, 99, 202, 255)},
        {192, Color4B(156, 168, 239, 255)},
        {255, kWhite},
    };
    for (const Case& c : cases) {
        // A file name for each grey keeps a case from being served an earlier picture out of the
        // texture cache.
        const std::string name = "Grey" + std::to_string(c.grey) + ".png";
        writePng(name, 16, 16, Color4B(c.grey, c.grey, c.grey, 255));
        auto* tinted = GrayscaleToGradientSprite::create(name);
        tinted->setColor(0.2f, 0.4f, 1.6f);
        place(tinted, 32, 32);
        render(root_);
        // The conversion makes a failure print the grey as a number; an unsigned char would be
        // printed as a character.
        EXPECT_TRUE(colorNear(pixel(32, 32), c.shown)) << int(c.grey);
        // Leaves only the white layer for the next case.
        tinted->removeFromParent();
    }
}

// The world map stacks its pictures in different tints: where one meets the next, the rows
// either side of the join show one colour.
TEST_F(WidgetPixelTest, MapPicturesOfTwoTintsMeetWithoutASeam)
{
    const float tints[2][3] = {{0.09f, 0.8f, 1.9f}, {1.57f, 0.33f, 2.24f}};
    for (int i = 0; i < 2; ++i) {
        auto* picture = GrayscaleToGradientSprite::create("LevelMapBackground.png");
        // The width is a divisor in the next line, so a picture that failed to load has to stop
        // the test here.
        ASSERT_GT(picture->getContentSize().width, 0.0f);
        picture->setScale(64.0f / picture->getContentSize().width);
        // The first picture hangs down from y 32 and the second stands on it, so pixel rows 31 and
        // 32 are the two sides of the join.
        picture->setAnchorPoint(engine::Vec2(0, i == 0 ? 1.0f : 0.0f));
        picture->setPosition(0, 32);
        picture->setColor(tints[i][0], tints[i][1], tints[i][2]);
        root_->addChild(picture);
    }
    render(root_);
    for (int x = 0; x < 64; x += 3) {
        // The tolerance of 6 allows for the small step between neighbouring rows, while two
        // unrelated tints would differ by far more.
        EXPECT_TRUE(colorNear(pixel(x, 31), pixel(x, 32), 6)) << x;
    }
}

TEST_F(WidgetPixelTest, SpritesSharingAProgramRebuildItOnceAfterAContextLossAndLeakNone)
{
    // GL names of the programs that exist in the context.
    auto programsInContext = [] {
        int count = 0;
        // GL has no call that lists programs, so this probes a range of names that is ample for a
        // test.
        for (unsigned name = 1; name < 4096; ++name)
            count += glIsProgram(name) == GL_TRUE ? 1 : 0;
        return count;
    };
    constexpr int kSprites = 6;
    std::vector<GrayscaleSprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        sprites.push_back(GrayscaleSprite::createWithSpriteFrameName("Red.png"));
        place(sprites.back(), 8 + 9 * i, 12);
    }
    GLProgramWithUniforms* program = sprites.front()->getProgram();
    render(root_);
    // Counted after a first draw, so that a program created while drawing belongs to the baseline.
    const int programs = programsInContext();
    for (int loss = 0; loss < 2; ++loss) {
        SCOPED_TRACE(loss);
        const unsigned long long compiled = engine::GLProgram::compiledCount();
        renderer().simulateContextLoss();
        // The simulated loss itself compiles the engine's own programs again. Measuring that share
        // first lets the check below isolate what the notification adds.
        const unsigned long long defaults = engine::GLProgram::compiledCount() - compiled;
        engine::NotificationCenter::sharedInstance()->postNotification(kNotificationGLSurfaceRecreated);
        // All six sprites receive the notification, but the program they share may be compiled by
        // one of them only.
        EXPECT_EQ(engine::GLProgram::compiledCount() - compiled, defaults + 1) << "one compile for all the sprites";
        EXPECT_EQ(programsInContext(), programs) << "no program is left behind";
        for (GrayscaleSprite* sprite : sprites)
            EXPECT_EQ(sprite->getProgram(), program);
        render(root_);
        // Samples the last sprite, centred at x 8 + 9 * 5 = 53, to show that the rebuilt program
        // also draws.
        EXPECT_TRUE(colorNear(pixel(8 + 9 * (kSprites - 1), 12), Color4B(76, 76, 76, 255)));
    }
}

TEST_F(WidgetPixelTest, AVectorOfAnUnlistedSizePassesNothing)
{
    auto* program = GLProgramWithUniforms::createWithFragmentShaderFile("grayscale2gradient.fsh", {"u_color"});
    // A valid location is needed first; with -1 GL would ignore every value and the test would
    // pass without proving anything.
    ASSERT_GE(program->getUniforms().at("u_color"), 0);
    writePng("Grey.png", 16, 16, Color4B(128, 128, 128, 255));
    auto* sprite = engine::Sprite::create("Grey.png");
    sprite->setShaderProgram(program);
    place(sprite, 32, 32);
    const float blue[3] = {0, 0, 1};
    program->passUnifoValueNfv("u_color", blue, 3);
    const Color4B blueOverGrey(64, 64, 150, 255);
    render(root_);
    // Shows that a vector of three does reach the shader, so the unchanged colour below is due to
    // the size alone.
    ASSERT_TRUE(colorNear(pixel(32, 32), blueOverGrey));
    // Begins with 1, 0, 0, so using just the first three values would turn the picture red and be
    // noticed. Both the pointer and the vector form are tried.
    const float five[5] = {1, 0, 0, 0, 0};
    program->passUnifoValueNfv("u_color", five, 5);
    program->passUnifoValueNfv("u_color", std::vector<float>(five, five + 5));
    render(root_);
    EXPECT_TRUE(colorNear(pixel(32, 32), blueOverGrey));
}

TEST_F(WidgetPixelTest, ScrollBarIsAHalfTransparentCapsule)
{
    auto* bar = VerticalScrollBar::create();
    bar->setPosition(32, 60);
    bar->setTrackBottom(engine::Vec2(32, 4));
    bar->setBarWidth(10);
    bar->setBarLength(20);
    root_->addChild(bar);
    render(root_);
    EXPECT_TRUE(colorNear(pixel(30, 50), kWhite)); // no thumb before the first update
    bar->update(0);                                // straight part y 40..60, caps to 35 and 65
    render(root_);
    // 0.1 at half over white; the destination alpha blends the same way.
    const Color4B thumb(140, 140, 140, 191);
    // Half of 0.1 over white is 0.05 + 0.5 = 0.55, or 140. Alpha is 0.5 * 0.5 + 0.5 = 0.75, or
    // 191.
    EXPECT_TRUE(colorNear(pixel(30, 50), thumb, 3));
    EXPECT_TRUE(colorNear(pixel(32, 63), thumb, 3));
    // The lower cap ends at y 35 and the right edge at x 37, so these two points lie just outside
    // the capsule.
    EXPECT_TRUE(colorNear(pixel(32, 30), kWhite));
    EXPECT_TRUE(colorNear(pixel(40, 50), kWhite));
}

TEST_F(WidgetPixelTest, ScrollViewDrawsOnlyInsideItsRectangle)
{
    auto* view = ScrollView::create(engine::Size(32, 32));
    auto* content = engine::Sprite::createWithTexture(solidTexture(64, 64, kRed));
    // Placed by its lower left corner, the content would fill all 64 x 64 points of the picture.
    // White outside 16 to 48 can therefore come only from the view's clipping.
    content->setPosition(-16, -16); // covers the whole window
    view->addChild(content);
    place(view, 16, 16);
    render(root_);
    EXPECT_TRUE(colorNear(pixel(20, 20), kRed));
    EXPECT_TRUE(colorNear(pixel(46, 46), kRed));
    EXPECT_TRUE(colorNear(pixel(10, 32), kWhite));
    EXPECT_TRUE(colorNear(pixel(32, 52), kWhite));
}

} // namespace
