#include "DemoLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/touch/Touch.h"

#include <cmath>
#include <vector>

namespace {
// A white disc with a soft edge, made in memory so the demo needs no asset files.
engine::Texture2D* discTexture(int size)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4, 255);
    float radius = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            float alpha = std::fmin(std::fmax(radius - d, 0.0f), 1.0f);
            rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<unsigned char>(alpha * 255.0f);
        }
    engine::Image image;
    image.initWithRawData(rgba.data(), size, size, false);
    return engine::Texture2D::createWithImage(&image);
}

const engine::Color3B kPalette[] = {
    {235, 87, 87}, {242, 201, 76}, {111, 207, 151}, {86, 204, 242}, {187, 107, 217}, {242, 153, 74},
};
} // namespace

engine::Scene* DemoLayer::scene()
{
    engine::Scene* scene = engine::Scene::create();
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
        float angle = static_cast<float>(i) * 3.14159265f / 6.0f;
        ball->setPosition(radius * std::cos(angle), radius * std::sin(angle));
        ball->setColor(kPalette[i % 6]);
        ring->addChild(ball);
    }
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(8.0f, 360.0f)));
    addChild(ring);

    mover_ = engine::Sprite::createWithTexture(disc);
    mover_->setScale(1.5f);
    mover_->setPosition(centre);
    addChild(mover_, 1);

    setTouchEnabled(true);
    return true;
}

bool DemoLayer::onTouchBegan(engine::Touch* touch)
{
    ++clicks_;
    mover_->stopAllActions();
    mover_->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.4f, touch->getLocation())));
    mover_->runAction(engine::TintTo::create(0.4f, kPalette[clicks_ % 6]));
    const engine::Color3B& tint = kPalette[(clicks_ + 3) % 6];
    setColor(engine::Color3B(static_cast<uint8_t>(tint.r / 5), static_cast<uint8_t>(tint.g / 5),
                             static_cast<uint8_t>(tint.b / 5 + 24)));
    return true;
}
