#include "RenderFixture.h"

#include "engine/base/GLView.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/nodes/ClippingRectNode.h"
#include "engine/render/GLHeaders.h"
#include "engine/nodes/Node.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ShaderNames.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrame.h"

using engine::Color4B;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

class SpriteRenderTest : public RenderFixture {};

TEST_F(SpriteRenderTest, AnchorAndClockwiseRotationPlaceTheSprite)
{
    // Left half red, right half green.
    writePng("halves.png", 16, 16, [](int x, int) { return x < 8 ? kRed : kGreen; });
    auto* root = engine::Node::create();
    auto* sprite = engine::Sprite::create("halves.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(8, 8);
    root->addChild(sprite);
    render(root);
    EXPECT_TRUE(colorNear(pixel(10, 12), kRed));
    EXPECT_TRUE(colorNear(pixel(20, 12), kGreen));
    EXPECT_TRUE(colorNear(pixel(4, 4), kBlack));
    EXPECT_TRUE(colorNear(pixel(26, 12), kBlack));

    // Centred at (32, 32) and turned 90° clockwise: the left half ends up on top.
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(32, 32);
    sprite->setRotation(90);
    render(root);
    EXPECT_TRUE(colorNear(pixel(32, 36), kRed));
    EXPECT_TRUE(colorNear(pixel(32, 28), kGreen));
}

TEST_F(SpriteRenderTest, FlipXAndNegativeScaleMirror)
{
    writePng("halves.png", 16, 16, [](int x, int) { return x < 8 ? kRed : kGreen; });
    for (bool useFlip : {true, false}) {
        auto* root = engine::Node::create();
        auto* sprite = engine::Sprite::create("halves.png");
        sprite->setPosition(32, 32);
        if (useFlip)
            sprite->setFlipX(true);
        else
            sprite->setScaleX(-1);
        root->addChild(sprite);
        render(root);
        EXPECT_TRUE(colorNear(pixel(28, 32), kGreen)) << useFlip;
        EXPECT_TRUE(colorNear(pixel(36, 32), kRed)) << useFlip;
    }
}

TEST_F(SpriteRenderTest, RotatedAtlasFrameShowsUpright)
{
    // The frame is 8 wide and 4 high, red on its left half; the atlas holds it turned 90°
    // clockwise, so in the texture the red half is on top of a 4x8 region.
    auto* texture = engine::TextureCache::sharedInstance().addImage(
        writePng("atlas.png", 8, 16, [](int x, int y) { return x < 4 && y < 8 ? (y < 4 ? kRed : kGreen) : kBlue; }));
    auto* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 4), true, engine::Vec2(),
                                                         engine::Size(8, 4));
    auto* root = engine::Node::create();
    auto* sprite = engine::Sprite::createWithSpriteFrame(frame);
    ASSERT_EQ(sprite->getContentSize(), engine::Size(8, 4));
    sprite->setScale(4);
    sprite->setPosition(32, 32);
    root->addChild(sprite);
    render(root);
    EXPECT_TRUE(colorNear(pixel(24, 32), kRed));
    EXPECT_TRUE(colorNear(pixel(40, 32), kGreen));
}

TEST_F(SpriteRenderTest, TintAndOpacityArePremultipliedAndDoNotCascade)
{
    auto* root = engine::Node::create();
    auto* parent = engine::Sprite::createWithTexture(solidTexture(16, 16, Color4B(255, 255, 255, 255)));
    parent->setPosition(16, 32);
    parent->setOpacity(128);
    parent->setColor(engine::Color3B(255, 0, 0));
    auto* child = engine::Sprite::createWithTexture(solidTexture(16, 16, Color4B(255, 255, 255, 255)));
    child->setPosition(40, 8);
    parent->addChild(child);
    root->addChild(parent);
    render(root);
    EXPECT_TRUE(colorNear(pixel(16, 32), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(48, 32), Color4B(255, 255, 255, 255)));
}

// The warm-up's texture is gone when the next one is made, which may get its GL name: that one
// must still be bound when drawn, and the warm-up leaves nothing drawn or counted.
TEST_F(SpriteRenderTest, ASpriteDrawnAfterAWarmUpShowsItsOwnPicture)
{
    renderer().warmUp();
    EXPECT_EQ(renderer().getDrawCalls(), 0u);
    EXPECT_TRUE(colorNear(pixel(32, 32), kBlack));
    auto* root = engine::Node::create();
    auto* sprite = engine::Sprite::createWithTexture(solidTexture(8, 8, kBlue));
    sprite->setPosition(32, 32);
    root->addChild(sprite);
    render(root);
    EXPECT_TRUE(colorNear(pixel(32, 32), kBlue));
    EXPECT_TRUE(colorNear(pixel(8, 8), kBlack));
}

// Quads of one texture, blend and program share a draw call, unless a quad of another kind drawn
// between them overlaps: then the order must show, and the batch splits.
TEST_F(SpriteRenderTest, QuadsOfOneKindShareADrawCallUnlessAnOverlapBetweenOrdersThem)
{
    engine::Texture2D* a = solidTexture(4, 4, kRed);
    engine::Texture2D* b = solidTexture(4, 4, kGreen);
    struct Case {
        const char* name;
        std::vector<int> textures; // 0 = a, 1 = b; one 4-point sprite each
        float step;                // between the sprites' centres; under 4 they overlap
        int glowAt;                // index given the (DST_ALPHA, ONE) blend, or -1
        unsigned drawCalls;
    };
    const Case cases[] = {
        {"one texture", {0, 0, 0, 0, 0}, 6, -1, 1},
        {"alternating textures apart", {0, 1, 0, 1}, 6, -1, 2},
        {"runs of textures apart", {0, 0, 1, 1, 0}, 6, -1, 2},
        {"a blend change apart", {0, 0, 0, 0}, 6, 2, 2},
        {"alternating textures overlapping", {0, 1, 0, 1}, 3, -1, 4},
        {"runs of textures overlapping", {0, 0, 1, 1, 0}, 3, -1, 3},
        {"a blend change overlapping", {0, 0, 0, 0}, 3, 2, 3},
        {"nothing", {}, 6, -1, 0},
    };
    for (const Case& c : cases) {
        auto* root = engine::Node::create();
        for (size_t i = 0; i < c.textures.size(); ++i) {
            auto* sprite = engine::Sprite::createWithTexture(c.textures[i] == 0 ? a : b);
            sprite->setPosition(4 + c.step * static_cast<float>(i), 4);
            if (static_cast<int>(i) == c.glowAt)
                sprite->setBlendFunc({engine::BlendFunc::DST_ALPHA, engine::BlendFunc::ONE});
            root->addChild(sprite);
        }
        // The first frame uploads the textures, and an upload draws what is pending.
        render(root);
        render(root);
        EXPECT_EQ(renderer().getLastFrameDrawCalls(), c.drawCalls) << c.name;
    }
}

// Quads wholly outside the frame, or outside the clipping rectangle they are drawn in, are not
// drawn at all; one partly inside is.
TEST_F(SpriteRenderTest, QuadsOutsideWhatCanBeSeenAreDropped)
{
    engine::Texture2D* a = solidTexture(4, 4, kRed);
    auto* root = engine::Node::create();
    const float xs[] = {-10.0f, 1.0f, 20.0f, 1000.0f};
    for (float x : xs) {
        auto* sprite = engine::Sprite::createWithTexture(a);
        sprite->setPosition(x, 4);
        root->addChild(sprite);
    }
    // The left half of the frame clips its child: one at x 48 is not drawn.
    auto* clip = engine::ClippingRectNode::create(engine::Size(32, 64));
    auto* clipped = engine::Sprite::createWithTexture(a);
    clipped->setPosition(48, 4);
    clip->addChild(clipped);
    root->addChild(clip);
    render(root);
    EXPECT_EQ(renderer().getLastFrameQuads(), 2u);
    EXPECT_EQ(renderer().getLastFrameDrawCalls(), 1u);
}

TEST_F(SpriteRenderTest, BatchDrawsNestedChildrenInZOrderInOneCallAndGrows)
{
    // One 16x16 atlas: left half red, right half green.
    auto* texture = engine::TextureCache::sharedInstance().addImage(
        writePng("atlas.png", 16, 16, [](int x, int) { return x < 8 ? kRed : kGreen; }));
    auto* batch = engine::SpriteBatchNode::createWithTexture(texture, 4);
    auto* red = engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, 8, 16));
    auto* green = engine::Sprite::createWithTexture(texture, engine::Rect(8, 0, 8, 16));
    red->setPosition(20, 32);
    green->setPosition(24, 32); // overlaps red over x 20..24
    batch->addChild(red, 2);
    batch->addChild(green, 1);
    // Nested: a green child behind its red parent (z -1), and a red child in front of a green one.
    auto* behind = engine::Sprite::createWithTexture(texture, engine::Rect(8, 0, 8, 16));
    behind->setPosition(-2, 8); // parent space: red's corner is at (16, 24), so x 10..18
    red->addChild(behind, -1);
    auto* front = engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, 8, 16));
    front->setPosition(8, 8); // green's corner is at (20, 24), so x 24..32
    green->addChild(front, 1);
    for (int i = 0; i < 40; ++i) {
        auto* filler = engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, 1, 1));
        filler->setPosition(60, 60);
        batch->addChild(filler, -5);
    }
    auto* root = engine::Node::create();
    root->addChild(batch);
    render(root);
    EXPECT_EQ(renderer().getLastFrameDrawCalls(), 1u);
    EXPECT_GE(batch->getCapacity(), 44u);
    EXPECT_TRUE(colorNear(pixel(22, 28), kRed));   // red (z 2) over green (z 1)
    EXPECT_TRUE(colorNear(pixel(26, 28), kRed));   // green's nested child in front of green
    EXPECT_TRUE(colorNear(pixel(17, 28), kRed));   // red over its own child behind it
    EXPECT_TRUE(colorNear(pixel(14, 28), kGreen)); // the child behind, where nothing covers it

    // Equal z draws in arrival order, and reordering renews the arrival.
    batch->reorderChild(green, 2);
    render(root);
    EXPECT_TRUE(colorNear(pixel(22, 28), kGreen));
}

TEST_F(SpriteRenderTest, BatchRefusesSpritesOfAnotherTexture)
{
    auto* batch = engine::SpriteBatchNode::createWithTexture(solidTexture(4, 4, kRed));
    auto* foreign = engine::Sprite::createWithTexture(solidTexture(4, 4, kGreen));
    testing::internal::CaptureStderr();
    batch->addChild(foreign);
    batch->addChild(engine::Node::create());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    EXPECT_NE(log.find("another texture"), std::string::npos);
}

// A broken atlas: a batch without its picture, sprites without their frames.
TEST_F(SpriteRenderTest, MissingPicturesAndFramesDrawNothing)
{
    testing::internal::CaptureStderr();
    auto* root = engine::Node::create();
    auto* pictureless = engine::SpriteBatchNode::createWithTexture(nullptr);
    ASSERT_NE(pictureless, nullptr);
    auto* red = engine::SpriteBatchNode::createWithTexture(solidTexture(4, 4, kRed));
    for (engine::SpriteBatchNode* batch : {pictureless, red}) {
        engine::Sprite* frameless = engine::Sprite::createWithSpriteFrameName("Nowhere.png");
        frameless->setPosition(32, 32);
        frameless->setScale(8);
        batch->addChild(frameless);
        EXPECT_EQ(batch->getChildrenCount(), 1u);
        root->addChild(batch);
    }
    render(root);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(colorNear(pixel(32, 32), kBlack));
}

TEST_F(SpriteRenderTest, ColorLayerBlendsStraightAlphaOverOpaqueBlack)
{
    auto* root = engine::Node::create();
    auto* layer = engine::LayerColor::create(Color4B(255, 0, 0, 255), 32, 64);
    layer->setOpacity(128);
    root->addChild(layer);
    render(root);
    // The same factors apply to alpha: 0.5 * 0.5 + 1 * 0.5.
    EXPECT_TRUE(colorNear(pixel(16, 32), Color4B(128, 0, 0, 191)));
    EXPECT_TRUE(colorNear(pixel(48, 32), kBlack));
}

TEST_F(SpriteRenderTest, DestinationAlphaGlowAddsLightOnlyWhereTheTextureIsOpaque)
{
    auto* root = engine::Node::create();
    root->addChild(engine::LayerColor::create(Color4B(50, 50, 50, 255), 64, 64));
    // Opaque grey on the left half, transparent on the right.
    auto* glow = engine::Sprite::create(writePng("glow.png", 16, 16, [](int x, int) {
        return x < 8 ? Color4B(100, 100, 100, 255) : Color4B(255, 255, 255, 0);
    }));
    glow->setBlendFunc({engine::BlendFunc::DST_ALPHA, engine::BlendFunc::ONE});
    glow->setPosition(32, 32);
    root->addChild(glow);
    render(root);
    EXPECT_TRUE(colorNear(pixel(28, 32), Color4B(150, 150, 150, 255)));
    EXPECT_TRUE(colorNear(pixel(36, 32), Color4B(50, 50, 50, 255)));
}

TEST_F(SpriteRenderTest, CustomFragmentProgramDrawsWithItsUniform)
{
    writeText("tint.fsh", "precision lowp float;\n"
                          "varying vec4 v_fragmentColor;\n"
                          "varying vec2 v_texCoord;\n"
                          "uniform sampler2D u_texture;\n"
                          "uniform vec3 u_color;\n"
                          "void main() { gl_FragColor = vec4(u_color, 1.0) * texture2D(u_texture, v_texCoord).a; }\n");
    engine::GLProgram* program = engine::GLProgram::createWithFragmentShaderFile("tint.fsh");
    ASSERT_TRUE(program->isLinked());
    int location = program->getUniformLocationForName("u_color");
    ASSERT_GE(location, 0);
    auto* root = engine::Node::create();
    auto* sprite = engine::Sprite::createWithTexture(solidTexture(16, 16, Color4B(255, 255, 255, 255)));
    sprite->setPosition(32, 32);
    sprite->setShaderProgram(program);
    root->addChild(sprite);
    program->setUniformLocationWith3f(location, 0.0f, 0.0f, 1.0f);
    render(root);
    EXPECT_TRUE(colorNear(pixel(32, 32), kBlue));
    EXPECT_TRUE(colorNear(pixel(4, 4), kBlack));
}

TEST_F(SpriteRenderTest, TexturesAndProgramsReloadInPlaceAfterContextLoss)
{
    auto* texture = engine::TextureCache::sharedInstance().addImage(writePng("red.png", 8, 8, kRed));
    auto* fromImage = solidTexture(8, 8, kGreen);
    // Made from a decoded file outside the cache: it keeps no pixels, so it must decode the file again.
    engine::Texture2D* fromFile = nullptr;
    {
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(writePng("blue.png", 8, 8, kBlue)));
        fromFile = engine::Texture2D::createWithImage(&image);
    }
    auto* root = engine::Node::create();
    auto* a = engine::Sprite::createWithTexture(texture);
    a->setPosition(16, 32);
    auto* b = engine::Sprite::createWithTexture(fromImage);
    b->setPosition(48, 32);
    auto* c = engine::Sprite::createWithTexture(fromFile);
    c->setPosition(32, 16);
    root->addChild(a);
    root->addChild(b);
    root->addChild(c);
    render(root);
    ASSERT_TRUE(colorNear(pixel(16, 32), kRed));
    ASSERT_TRUE(colorNear(pixel(32, 16), kBlue));

    renderer().dropAllGLObjects();
    engine::GLStateCache::invalidate();
    engine::GLProgramCache::sharedInstance().reloadDefaultShaders();
    engine::TextureCache::sharedInstance().reloadAllTextures();
    renderer().setGLDefaultValues();
    render(root);
    EXPECT_TRUE(colorNear(pixel(16, 32), kRed));
    EXPECT_TRUE(colorNear(pixel(48, 32), kGreen));
    EXPECT_TRUE(colorNear(pixel(32, 16), kBlue));
    EXPECT_EQ(engine::TextureCache::sharedInstance().textureForKey("red.png"), texture);
}

TEST_F(SpriteRenderTest, FrameSavesAsAPngOfTheFrameSize)
{
    auto* root = engine::LayerColor::create(Color4B(0, 0, 255, 255), 64, 64);
    render(root);
    std::string path = assets_.path() + "shot.png";
    ASSERT_TRUE(renderer().saveFrameToPNG(path));
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    EXPECT_EQ(image.getWidth(), kSize);
    EXPECT_EQ(image.getHeight(), kSize);
    EXPECT_EQ(image.getData()[2], 255);
}

} // namespace

namespace {

class SceneRenderTest : public RenderFixture {};

TEST_F(SceneRenderTest, FadeDrawsTheOldSceneDarkeningThenTheNewOneBrightening)
{
    engine::Director* director = engine::Director::sharedDirector();
    auto* white = engine::Scene::create();
    white->addChild(engine::LayerColor::create(Color4B(255, 255, 255, 255)));
    auto* red = engine::Scene::create();
    red->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255)));
    director->runWithScene(white);
    director->replaceScene(engine::TransitionFade::create(1.0f, red));
    director->stepFrame(0.0f, true);
    // (time after the step, colour of the frame); a half-opaque overlay leaves alpha at 0.75.
    const std::pair<float, Color4B> steps[] = {
        {0.25f, Color4B(128, 128, 128, 191)},
        {0.5f, Color4B(0, 0, 0, 255)},
        {0.75f, Color4B(128, 0, 0, 191)},
        {1.0f, Color4B(255, 0, 0, 255)},
    };
    float now = 0.0f;
    for (const auto& [time, color] : steps) {
        director->stepFrame(time - now, true);
        now = time;
        EXPECT_TRUE(colorNear(pixel(32, 32), color, 3)) << time;
    }
    EXPECT_GT(director->getDrawCalls(), 0u);
}

// Clips like a scroll view: its own visit puts a scissor around its children.
class ClippedNode : public engine::Node {
public:
    void visit() override
    {
        engine::Vec2 corner = convertToWorldSpace(engine::Vec2());
        engine::GLView::sharedOpenGLView()->setScissorInPoints(corner.x, corner.y, contentSize_.width,
                                                               contentSize_.height);
        glEnable(GL_SCISSOR_TEST);
        Node::visit();
        engine::Renderer::sharedInstance().flush();
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(SceneRenderTest, ScissorInPointsClipsWhatIsDrawnInside)
{
    auto* root = engine::Node::create();
    auto* clip = new ClippedNode();
    clip->autorelease();
    clip->setPosition(16, 16);
    clip->setContentSize(engine::Size(16, 16));
    clip->addChild(engine::LayerColor::create(kGreen, 64, 64));
    root->addChild(clip);
    auto* after = engine::LayerColor::create(kBlue, 8, 8);
    after->setPosition(48, 48);
    root->addChild(after);
    render(root);
    EXPECT_TRUE(colorNear(pixel(20, 20), kGreen));
    EXPECT_TRUE(colorNear(pixel(40, 20), kBlack));
    EXPECT_TRUE(colorNear(pixel(20, 40), kBlack));
    EXPECT_TRUE(colorNear(pixel(50, 50), kBlue));
}

} // namespace

namespace {

// A raw-GL draw hook as the game writes one: uniform colour, client-side arrays, a strip.
class UniformColorSquare : public engine::Node {
public:
    void draw() override
    {
        engine::GLProgram* program =
            engine::GLProgramCache::sharedInstance().programForKey(engine::shader::kPositionUColor);
        program->use();
        program->setUniformsForBuiltins();
        program->setUniformLocationWith4f(program->getUniformLocationForName("u_color"), 0, 0, 1, 1);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer_);
        engine::GLStateCache::enableVertexAttribs(engine::GLStateCache::kVertexAttribFlagPosition);
        const GLfloat vertices[] = {0, 0, 16, 0, 0, 16, 16, 16};
        glVertexAttribPointer(engine::GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, vertices);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        engine::Director::sharedDirector()->addDrawCalls(1);
    }
    GLint arrayBuffer_ = -1;
    GLint elementBuffer_ = -1;
};

TEST_F(SceneRenderTest, CustomDrawHookKeepsItsPlaceAndSeesNoBoundBuffers)
{
    auto* root = engine::Node::create();
    auto* under = engine::Sprite::createWithTexture(solidTexture(16, 16, kRed));
    under->setPosition(24, 24); // x 16..32
    auto* square = new UniformColorSquare();
    square->autorelease();
    square->setPosition(24, 16); // x 24..40, in its own node space
    auto* over = engine::Sprite::createWithTexture(solidTexture(16, 16, kGreen));
    over->setPosition(44, 24); // x 36..52
    root->addChild(under);
    root->addChild(square);
    root->addChild(over);
    render(root);
    EXPECT_EQ(square->arrayBuffer_, 0);
    EXPECT_EQ(square->elementBuffer_, 0);
    EXPECT_TRUE(colorNear(pixel(20, 24), kRed));
    EXPECT_TRUE(colorNear(pixel(28, 24), kBlue));
    EXPECT_TRUE(colorNear(pixel(38, 24), kGreen));
}

} // namespace
