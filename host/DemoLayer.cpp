/*
 * Builds the demo scene from two textures made in memory and reacts to touches. The setup lays out
 * a batched ring, a separate disc that touches move, optional labels and a looping bar. Each touch
 * advances one counter, which drives the label's text, the disc's tint and the background colour.
 */
#include "DemoLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/touch/Touch.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
// A white disc with a soft edge, made in memory so the demo needs no asset files.
engine::Texture2D* discTexture(int size)
{
    // All bytes start at 255, so only the alpha has to be written for each pixel.
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4, 255);
    float radius = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            // Alpha falls from 1 to 0 over the last pixel inside the radius. At size 64, pixel
            // (63, 32) lies about 31.5 from the centre, which gives 0.496 and a stored 126; the
            // corners get 0.
            float alpha = std::fmin(std::fmax(radius - d, 0.0f), 1.0f);
            rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<unsigned char>(alpha * 255.0f);
        }
    engine::Image image;
    image.initWithRawData(rgba.data(), size, size, false);
    return engine::Texture2D::createWithImage(&image);
}

// A plain white rectangle for the progress bar.
engine::Texture2D* barTexture(int width, int height)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 255);
    engine::Image image;
    image.initWithRawData(rgba.data(), width, height, true);
    return engine::Texture2D::createWithImage(&image);
}

constexpr const char* kFont = "WhiteFont.fnt";

// The colour picks below wrap with a literal 6, which has to match the number of entries.
const engine::Color3B kPalette[] = {
    {235, 87, 87}, {242, 201, 76}, {111, 207, 151}, {86, 204, 242}, {187, 107, 217}, {242, 153, 74},
};
} // namespace

engine::Scene* DemoLayer::scene()
{
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the scene is returned empty.
    if (auto* layer = engine::createAutoreleased<DemoLayer>())
        scene->addChild(layer);
    return scene;
}

bool DemoLayer::init()
{
    initWithColor(engine::Color4B(24, 32, 56, 255));
    engine::Size size = getContentSize();
    engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    engine::Texture2D* disc = discTexture(64);

    auto* ring = engine::SpriteBatchNode::createWithTexture(disc, 8);
    ring->setPosition(centre);
    float radius = std::fmin(size.width, size.height) * 0.3f;
    for (int i = 0; i < 12; ++i) {
        auto* ball = engine::Sprite::createWithTexture(disc);
        // Steps of 30 degrees: disc 3 sits at 90 degrees, straight above the ring's centre.
        // Positions are relative to the ring, so turning it carries the discs round.
        float angle = static_cast<float>(i) * 3.14159265f / 6.0f;
        ball->setPosition(radius * std::cos(angle), radius * std::sin(angle));
        // Twelve discs over six colours put each colour on two opposite discs.
        ball->setColor(kPalette[i % 6]);
        ring->addChild(ball);
    }
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(8.0f, 360.0f)));
    addChild(ring);

    // A child of the layer rather than of the ring, so it does not turn with it.
    mover_ = engine::Sprite::createWithTexture(disc);
    mover_->setScale(1.5f);
    mover_->setPosition(centre);
    addChild(mover_, 1);

    addLabelsAndBar(size);
    setTouchEnabled(true);
    return true;
}

void DemoLayer::addLabelsAndBar(const engine::Size& size)
{
    // Without the generated fonts (a build without assets) the demo goes on without text.
    if (auto* title = engine::LabelBMFont::create("Quillora", kFont)) {
        title->setPosition(size.width * 0.5f, size.height * 0.88f);
        addChild(title, 2);
    }
    clickLabel_ = engine::LabelBMFont::create("Click anywhere", kFont, size.width * 0.8f, engine::TextAlignment::Center);
    if (clickLabel_) {
        clickLabel_->setScale(0.6f);
        clickLabel_->setColor(engine::Color3B(200, 220, 255));
        clickLabel_->setPosition(size.width * 0.5f, size.height * 0.14f);
        addChild(clickLabel_, 2);
    }

    const float barWidth = size.width * 0.7f;
    auto* back = engine::Sprite::createWithTexture(barTexture(static_cast<int>(barWidth), 18));
    back->setColor(engine::Color3B(60, 70, 100));
    back->setPosition(size.width * 0.5f, size.height * 0.08f);
    addChild(back, 2);
    // Shares the background strip's texture, so both have the same size and the fill covers the
    // strip exactly.
    auto* bar = engine::ProgressTimer::create(engine::Sprite::createWithTexture(back->getTexture()));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // Anchored at the left and changing in x only, the bar grows rightwards at full height.
    bar->setMidpoint(engine::Vec2(0, 0));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    bar->setColor(engine::Color3B(255, 235, 0));
    bar->setPercentage(50);
    bar->setPosition(back->getPosition());
    // From 50 to 100, an instant drop to 0, then back to 50: the loop ends where it began, so a
    // repeat shows no jump, and both fills run at the same speed.
    bar->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ProgressTo::create(1.5f, 100.0f), engine::ProgressTo::create(0.0f, 0.0f),
         engine::ProgressTo::create(1.5f, 50.0f)})));
    addChild(bar, 3);
}

bool DemoLayer::onTouchBegan(engine::Touch* touch)
{
    ++clicks_;
    if (clickLabel_)
        clickLabel_->setString(std::to_string(clicks_) + (clicks_ == 1 ? " click" : " clicks"));
    // An unfinished move or tint from the previous touch would otherwise compete with the new
    // ones. The two actions started next run side by side.
    mover_->stopAllActions();
    mover_->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.4f, touch->getLocation())));
    mover_->runAction(engine::TintTo::create(0.4f, kPalette[clicks_ % 6]));
    // Three entries further on, so the background never takes the disc's own colour. On the first
    // click the disc gets entry 1 and the background entry 4, (187, 107, 217), which becomes (37,
    // 21, 67). The largest blue, 242 / 5 + 24 = 72, still fits a byte.
    const engine::Color3B& tint = kPalette[(clicks_ + 3) % 6];
    setColor(engine::Color3B(static_cast<uint8_t>(tint.r / 5), static_cast<uint8_t>(tint.g / 5),
                             static_cast<uint8_t>(tint.b / 5 + 24)));
    return true;
}
