#include "RenderFixture.h"

#include "engine/sprites/Sprite.h"

using engine::Color4B;

namespace {

class TextureRenderTest : public RenderFixture {};

// A 16x16 picture with a grey ramp; `odd` is its pixel (5, 7).
struct GreyCase {
    const char* what;
    Color4B odd;
    bool luminance;
};

Color4B ramp(int x, int y)
{
    const auto v = static_cast<unsigned char>(8 + 15 * x + y);
    return Color4B(v, v, v, 255);
}

TEST_F(TextureRenderTest, OpaqueGreyGoesAsLuminanceAndDrawsTheSamePixels)
{
    const GreyCase cases[] = {
        {"all grey", Color4B(200, 200, 200, 255), true},
        {"one coloured pixel", Color4B(200, 10, 200, 255), false},
        {"one translucent pixel", Color4B(200, 200, 200, 128), false},
    };
    for (const GreyCase& c : cases) {
        const std::string name = std::string(c.what) + ".png";
        writePng(name, 16, 16, [&c](int x, int y) { return x == 5 && y == 7 ? c.odd : ramp(x, y); });
        auto* sprite = engine::Sprite::create(name);
        ASSERT_NE(sprite, nullptr) << c.what;
        EXPECT_EQ(sprite->getTexture()->isLuminance(), c.luminance) << c.what;
        // Pixel for texel, so each pixel reads its texel exactly.
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition(8, 8);
        auto* root = engine::Node::create();
        root->addChild(sprite);
        for (int pass = 0; pass < 2; ++pass) {
            render(root);
            // The picture's rows go top down, the frame's bottom up.
            EXPECT_TRUE(colorNear(pixel(8 + 3, 8 + 15 - 2), ramp(3, 2), 0)) << c.what << " pass " << pass;
            EXPECT_TRUE(colorNear(pixel(8 + 15, 8), ramp(15, 15), 0)) << c.what << " pass " << pass;
            // The second pass draws after a lost context, from the file decoded again.
            renderer().simulateContextLoss();
        }
        EXPECT_EQ(sprite->getTexture()->isLuminance(), c.luminance) << c.what;
    }
}

} // namespace
