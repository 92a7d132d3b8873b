/*
 * Shows one picture over the window and reports to a delegate what happens to it. The picture is
 * set first; presenting fits it to the window, adds a close button and slides it in, and a
 * finished touch then either starts the slide out or counts as a click. The callbacks at the end
 * of each slide read the delegate at that moment, so a change made during the slide takes effect.
 */
#include "src/gameui/InterstitialAdsLayer.h"

#include "src/foundation/ScreenAdapter.h"
#include "src/gameui/InterstitialAdsLayerDelegate.h"
#include "src/gameui/PlayNodes.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kEaseRate = 2.0f;
constexpr float kCloseButtonReach = 50.0f;

// Half a window height below the bottom edge: a 640 x 960 window gives (320, -480), so a centred
// picture up to 960 high lies wholly out of sight.
engine::Vec2 belowTheWindow()
{
    const engine::Size visible = engine::Director::sharedDirector()->getVisibleSize();
    return engine::Vec2(0.5f * visible.width, -0.5f * visible.height);
}

} // namespace

InterstitialAdsLayer* InterstitialAdsLayer::createInstance()
{
    auto* layer = new InterstitialAdsLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

InterstitialAdsLayer::~InterstitialAdsLayer()
{
    if (adImage_ != nullptr)
        adImage_->release();
}

void InterstitialAdsLayer::setAdsImage(engine::Sprite* picture)
{
    // Retaining the new picture before releasing the old one keeps it alive when the same picture
    // is set twice.
    if (picture != nullptr)
        picture->retain();
    if (adImage_ != nullptr)
        adImage_->release();
    adImage_ = picture;
}

void InterstitialAdsLayer::presentAdsImage()
{
    if (adImage_ == nullptr)
        return;
    const engine::Size visible = engine::Director::sharedDirector()->getVisibleSize();
    const engine::Size picture = adImage_->getContentSize();
    if (picture.width <= 0.0f || picture.height <= 0.0f)
        return;
    adImage_->setPosition(belowTheWindow());
    // Fits the whole picture, by width unless that makes it too high. A 320 x 600 picture in a 640
    // x 960 window would be 1200 high at scale 2, so it gets 960 / 600 = 1.6.
    float scale = visible.width / picture.width;
    if (picture.height * scale > visible.height)
        scale = visible.height / picture.height;
    adImage_->setScale(scale);
    const float u = ScreenAdapter::sharedInstance()->getUiScale();
    closeButton_ = PlayNodes::sprite("interstitial_close_button.png");
    if (closeButton_ == nullptr)
        return;
    closeButton_->setPosition(picture.width - 40.0f * u, picture.height - 40.0f * u);
    // The button inherits the picture's scale as its child; dividing by that scale leaves 0.75 * u
    // on screen whatever the picture's size.
    closeButton_->setScale(0.75f / scale * u);
    adImage_->addChild(closeButton_);
    addChild(adImage_, 1024);
    adImage_->runAction(engine::Sequence::create(
        {engine::EaseInOut::create(
             engine::MoveTo::create(0.5f, engine::Vec2(0.5f * visible.width, 0.5f * visible.height)), kEaseRate),
         engine::CallFunc::create([this] {
             if (delegate_ != nullptr)
                 delegate_->onInAppPushImagePresented();
         })}));
}

void InterstitialAdsLayer::closeAdsImage()
{
    // Told before the picture is checked, so the delegate hears of the close request even when
    // there is nothing to slide out.
    if (delegate_ != nullptr)
        delegate_->onInAppPushImageCloseButtonClicked();
    if (adImage_ == nullptr)
        return;
    adImage_->runAction(
        engine::Sequence::create({engine::EaseInOut::create(engine::MoveTo::create(0.2f, belowTheWindow()), kEaseRate),
                                  engine::DelayTime::create(0.2f), engine::CallFunc::create([this] {
                                      // Runs 0.4 s after the close began: 0.2 s of slide and 0.2 s
                                      // of pause.
                                      if (delegate_ != nullptr)
                                          delegate_->onInAppPushImageClosed();
                                  })}));
}

bool InterstitialAdsLayer::isTouchedInAppPushImageCloseButton(const engine::Vec2& point) const
{
    if (closeButton_ == nullptr)
        return false;
    // A square around the button's centre, not the sprite's box: at a UI scale of 2 it reaches 100
    // points each way.
    const float reach = kCloseButtonReach * ScreenAdapter::sharedInstance()->getUiScale();
    const engine::Vec2 button = adImage_->convertToWorldSpace(closeButton_->getPosition());
    return std::fabs(point.x - button.x) <= reach && std::fabs(point.y - button.y) <= reach;
}

bool InterstitialAdsLayer::isTouchedInAppPushImage(const engine::Vec2& point) const
{
    return adImage_ != nullptr && adImage_->boundingBox().containsPoint(point);
}

void InterstitialAdsLayer::onTouchEnded(engine::Touch* touch)
{
    if (touch == nullptr || adImage_ == nullptr)
        return;
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    // The button lies on the picture, so it is tested first; otherwise closing would count as a
    // click on the ad.
    if (isTouchedInAppPushImageCloseButton(point)) {
        closeAdsImage();
    } else if (isTouchedInAppPushImage(point) && delegate_ != nullptr) {
        delegate_->onInAppPushImageClicked();
    }
}
