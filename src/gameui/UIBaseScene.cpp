/*
 * Places the common parts of a menu scene by window size and UI scale, and runs their small
 * animations. The create and add steps come first; a missing sprite frame leaves the pointer null,
 * which the waiting indicator's later steps test for. The random move only picks a target and
 * hands it to the straight move, whose callback can start the next one. The ad layer is held as a
 * child of the scene, with a plain pointer beside it.
 */
#include "src/gameui/UIBaseScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/gameui/InterstitialAdsLayer.h"

using engine::Vec2;

namespace {
engine::Size windowSize()
{
    return engine::Director::sharedDirector()->getWinSize();
}
float uiScale()
{
    return ScreenAdapter::sharedInstance()->getUiScale();
}
} // namespace

UIBaseScene::UIBaseScene() = default;

UIBaseScene::~UIBaseScene() = default;

void UIBaseScene::addBackButton()
{
    backButton_ = engine::Sprite::createWithSpriteFrameName("BlueBackButton.png");
    if (backButton_ == nullptr)
        return;
    backButtonScale_ = uiScale() * 0.43f;
    backButton_->setScale(backButtonScale_);
    const engine::Size size = backButton_->getContentSize();
    // Half the scaled size in from the left and top edges, so the picture touches both. A 200 x
    // 200 frame at UI scale 1 is drawn 86 wide, with its centre 43 points from each edge.
    backButtonPosition_ =
        Vec2(size.width * backButtonScale_ / 2, windowSize().height - size.height * backButtonScale_ / 2);
    backButton_->setPosition(backButtonPosition_);
    addChild(backButton_, 4);
}

bool UIBaseScene::isTouchedButton(const engine::Node* button, const Vec2& point)
{
    return button != nullptr && button->isVisible() && button->boundingBox().containsPoint(point);
}

void UIBaseScene::createBlackMask()
{
    blackMask_.create(this);
}

void UIBaseScene::showBlackMask()
{
    blackMask_.show();
}

void UIBaseScene::hideBlackMask()
{
    blackMask_.hide();
}

void UIBaseScene::fadeOutBlackMask()
{
    blackMask_.fadeOut();
}

void UIBaseScene::createWaitIndicator()
{
    waitIndicator_ = engine::Sprite::createWithSpriteFrameName("OrangeBall.png");
    if (waitIndicator_ == nullptr)
        return;
    const engine::Size size = windowSize();
    waitIndicator_->setPosition(Vec2(size.width / 2, size.height / 2));
    waitIndicator_->setVisible(false);
    waitIndicator_->setScale(uiScale() * 0.5f);
    addChild(waitIndicator_, 255);
}

void UIBaseScene::showWaitingIndicator()
{
    if (waitIndicator_ == nullptr)
        return;
    waitIndicator_->setVisible(true);
    waitIndicator_->setOpacity(0);
    waitIndicator_->runAction(engine::FadeTo::create(0.5f, 255));
    // One turn every 2 s, alongside the fade, and without an end of its own: it runs until
    // hideWaitingIndicator stops it.
    waitIndicator_->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
}

void UIBaseScene::hideWaitingIndicator()
{
    if (waitIndicator_ == nullptr)
        return;
    // Hiding alone would leave the endless rotation on the sprite, and the next show would add a
    // second one to it.
    waitIndicator_->stopAllActions();
    waitIndicator_->setVisible(false);
}

void UIBaseScene::addBackgroundImage(const std::string& path)
{
    addBackgroundImageTo(this, path);
}

void UIBaseScene::addBackgroundImageTo(engine::Node* parent, const std::string& path)
{
    engine::Sprite* background = engine::Sprite::create(path);
    if (background == nullptr)
        return;
    const engine::Size size = windowSize();
    const engine::Size picture = background->getContentSize();
    // Each axis gets its own factor: a 320 x 480 picture in a 640 x 960 window is doubled both
    // ways, in a 640 x 1200 one it is stretched 2 by 2.5. An empty picture keeps its scale, as
    // there is no size to divide by.
    if (picture.width != size.width && picture.width > 0)
        background->setScaleX(size.width / picture.width);
    if (picture.height != size.height && picture.height > 0)
        background->setScaleY(size.height / picture.height);
    background->setPosition(Vec2(size.width / 2, size.height / 2));
    parent->addChild(background, 0);
}

void UIBaseScene::moveSpriteToPosition(engine::Node* sprite, const Vec2& target, float speed, float scale,
                                       const std::function<void()>& done)
{
    // The distance sets the time, so 300 points at speed 150 take 2 s. The speed must be above
    // zero.
    const float t = sprite->getPosition().distance(target) / speed;
    sprite->runAction(engine::Sequence::create(
        {engine::EaseInOut::create(engine::MoveTo::create(t, target), 2.0f), engine::CallFunc::create(done)}));
    // A separate action beside the move, so done waits for the move and not for the scaling.
    if (scale != -1.0f)
        sprite->runAction(engine::ScaleTo::create(t, scale));
}

void UIBaseScene::moveSpriteRandomly(engine::Node* sprite, float amplitude, float speed, const Vec2& base,
                                     float scaleUp, float scaleDown, const std::function<void()>& done)
{
    // rand()'s range: 31 bits, so r stays below 1.
    const double r = static_cast<double>(engine::Random::systemRandom() & 0x7fffffffu) * (1.0 / 2147483648.0);
    // Maps r from 0..1 to -amplitude..amplitude: with amplitude 10, r = 0.25 gives -5.
    const float x = static_cast<float>((r * 2 - 1) * amplitude);
    // Crosses to the other side of the base height, so repeated calls swing the node. With base
    // height 100 and amplitude 10, a node at 110 goes to 90 and the next call sends it back to
    // 110. A node exactly at the base height goes up.
    const bool goesDown = sprite->getPositionY() > base.y;
    const Vec2 target = base + Vec2(x, goesDown ? -amplitude : amplitude);
    moveSpriteToPosition(sprite, target, speed, goesDown ? scaleDown : scaleUp, done);
}

// The caller must own a reference besides the parent's. Removal drops the parent's, and the
// caller's keeps the node alive until the release below.
void UIBaseScene::releaseNode(engine::Node* node)
{
    if (node->getParent() != nullptr)
        node->removeFromParentAndCleanup(true);
    node->release();
}

void UIBaseScene::addShadowToButton(engine::Node* button)
{
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("BubbleShadow.png");
    if (shadow == nullptr)
        return;
    shadow->setOpacity(150);
    const engine::Size size = button->getContentSize();
    shadow->setPosition(Vec2(size.width / 2 + 1, size.height / 2 - 1));
    // In the button's own units, since the shadow is its child and scales with it. For a button
    // 100 wide and a shadow frame 70 wide the scale is 2, which draws the shadow 140 wide; z -1
    // puts it behind the button.
    shadow->setScale(1.4f * size.width / shadow->getContentSize().width);
    button->addChild(shadow, -1);
}

void UIBaseScene::presentInAppPushImage()
{
    InterstitialAdsLayer* layer = InterstitialAdsLayer::createInstance();
    // A layer that is not ready is not kept: it goes with the autorelease pool.
    if (!layer->isReadyToShowAds())
        return;
    interstitialAdsLayer_ = layer;
    addChild(layer, 65535);
    layer->enableTouch();
    layer->presentAdsImage();
}

// Only starts the slide out; the layer stays in the scene until destroyHalvornInterstitialLayer
// removes it.
void UIBaseScene::closeHalvornInterstitialAds()
{
    if (interstitialAdsLayer_ != nullptr)
        interstitialAdsLayer_->closeAdsImage();
}

void UIBaseScene::destroyHalvornInterstitialLayer()
{
    if (interstitialAdsLayer_ == nullptr)
        return;
    interstitialAdsLayer_->disableTouch();
    interstitialAdsLayer_->removeFromParentAndCleanup(true);
    // The layer may have been freed with its removal from the scene, so the pointer must not
    // outlive that step.
    interstitialAdsLayer_ = nullptr;
}
