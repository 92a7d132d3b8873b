/*
 * Keeps one black layer as a child of its owner and dims or clears the screen through its opacity
 * and visibility. The pointer holds no reference of its own, so the mask is usable only while the
 * owner keeps the layer.
 */
#include "src/gameui/WindowMask.h"

#include "engine/actions/FadeTo.h"
#include "engine/base/Director.h"
#include "engine/nodes/LayerColor.h"

namespace {
constexpr int kOpacity = 150;
constexpr int kZOrder = 254;
constexpr float kFadeTime = 0.2f;
} // namespace

void WindowMask::create(engine::Node* owner)
{
    if (layer_ != nullptr) {
        return;
    }
    const engine::Size size = engine::Director::sharedDirector()->getWinSize();
    layer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, kOpacity), size.width, size.height);
    layer_->setVisible(false);
    owner->addChild(layer_, kZOrder);
}

void WindowMask::show()
{
    if (layer_ == nullptr) {
        return;
    }
    // A fade-out still running would work against the new fade and could leave the screen
    // undimmed.
    layer_->stopAllActions();
    layer_->setOpacity(0);
    layer_->setVisible(true);
    layer_->runAction(engine::FadeTo::create(kFadeTime, kOpacity));
}

void WindowMask::hide()
{
    if (layer_ != nullptr) {
        layer_->setVisible(false);
    }
}

void WindowMask::fadeOut()
{
    if (layer_ == nullptr) {
        return;
    }
    layer_->stopAllActions();
    layer_->runAction(engine::FadeTo::create(kFadeTime, 0));
}
