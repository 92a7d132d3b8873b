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

TEST_F(WidgetPixelTest, ShaderSpritesDrawGreyAndTintedAlsoAfterAContextLoss)
{
    place(GrayscaleSprite::createWithSpriteFrameName("Red.png"), 12, 12);
    auto* tinted = GrayscaleToGradientSprite::create("White.png");
    tinted->setColor(0.2f, 0.4f, 1.6f); // above 1 saturates
    place(tinted, 32, 12);
    place(GrayscaleToGradientSprite::create("White.png"), 52, 12); // colour never set
    const Color4B grey(76, 76, 76, 255);                           // red's luminance
    const Color4B tint(51, 102, 255, 255);

    for (int pass = 0; pass < 2; ++pass) {
        render(root_);
        EXPECT_TRUE(colorNear(pixel(12, 12), grey)) << pass;
        EXPECT_TRUE(colorNear(pixel(32, 12), tint)) << pass;
        EXPECT_TRUE(colorNear(pixel(52, 12), kBlack)) << pass;
        EXPECT_TRUE(colorNear(pixel(32, 40), kWhite)) << pass;
        // The device throws its GL objects away; the game rebuilds on the notification.
        renderer().simulateContextLoss();
        engine::NotificationCenter::sharedInstance()->postNotification(kNotificationGLSurfaceRecreated);
    }
}

TEST_F(WidgetPixelTest, SpritesSharingAProgramRebuildItOnceAfterAContextLossAndLeakNone)
{
    // GL names of the programs that exist in the context.
    auto programsInContext = [] {
        int count = 0;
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
    const int programs = programsInContext();
    for (int loss = 0; loss < 2; ++loss) {
        SCOPED_TRACE(loss);
        const unsigned long long compiled = engine::GLProgram::compiledCount();
        renderer().simulateContextLoss();
        const unsigned long long defaults = engine::GLProgram::compiledCount() - compiled;
        engine::NotificationCenter::sharedInstance()->postNotification(kNotificationGLSurfaceRecreated);
        EXPECT_EQ(engine::GLProgram::compiledCount() - compiled, defaults + 1) << "one compile for all the sprites";
        EXPECT_EQ(programsInContext(), programs) << "no program is left behind";
        for (GrayscaleSprite* sprite : sprites)
            EXPECT_EQ(sprite->getProgram(), program);
        render(root_);
        EXPECT_TRUE(colorNear(pixel(8 + 9 * (kSprites - 1), 12), Color4B(76, 76, 76, 255)));
    }
}

TEST_F(WidgetPixelTest, AVectorOfAnUnlistedSizePassesNothing)
{
    auto* program = GLProgramWithUniforms::createWithFragmentShaderFile("grayscale2gradient.fsh", {"u_color"});
    ASSERT_GE(program->getUniforms().at("u_color"), 0);
    auto* sprite = engine::Sprite::create("White.png");
    sprite->setShaderProgram(program);
    place(sprite, 32, 32);
    const float blue[3] = {0, 0, 1};
    program->passUnifoValueNfv("u_color", blue, 3);
    render(root_);
    ASSERT_TRUE(colorNear(pixel(32, 32), Color4B(0, 0, 255, 255)));
    const float five[5] = {1, 0, 0, 0, 0};
    program->passUnifoValueNfv("u_color", five, 5);
    program->passUnifoValueNfv("u_color", std::vector<float>(five, five + 5));
    render(root_);
    EXPECT_TRUE(colorNear(pixel(32, 32), Color4B(0, 0, 255, 255)));
}

TEST_F(WidgetPixelTest, ScrollBarIsAHalfTransparentCapsule)
{
    auto* bar = VerticalScrollBar::create();
    bar->setPosition(32, 60);
    bar->trackBottom_ = engine::Vec2(32, 4);
    bar->barWidth_ = 10;
    bar->barLength_ = 20;
    root_->addChild(bar);
    render(root_);
    EXPECT_TRUE(colorNear(pixel(30, 50), kWhite)); // no thumb before the first update
    bar->update(0);                                // straight part y 40..60, caps to 35 and 65
    render(root_);
    // 0.1 at half over white; the destination alpha blends the same way.
    const Color4B thumb(140, 140, 140, 191);
    EXPECT_TRUE(colorNear(pixel(30, 50), thumb, 3));
    EXPECT_TRUE(colorNear(pixel(32, 63), thumb, 3));
    EXPECT_TRUE(colorNear(pixel(32, 30), kWhite));
    EXPECT_TRUE(colorNear(pixel(40, 50), kWhite));
}

TEST_F(WidgetPixelTest, ScrollViewDrawsOnlyInsideItsRectangle)
{
    auto* view = ScrollView::create(engine::Size(32, 32));
    auto* content = engine::Sprite::createWithTexture(solidTexture(64, 64, kRed));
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
