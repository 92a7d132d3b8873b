#pragma once

#include "engine/math/Vec2.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Sprite;
class Touch;
} // namespace engine
class InterstitialAdsLayerDelegate;

// A full-screen picture ad of the game's own with a close button. No picture source exists, so
// the layer never reports itself ready and is never shown.
class InterstitialAdsLayer : public engine::Layer {
public:
    static InterstitialAdsLayer* createInstance();
    ~InterstitialAdsLayer() override;

    bool isReadyToShowAds() const { return false; }
    // Slides the picture in from below the window; nothing without a picture.
    void presentAdsImage();
    // Slides it out again.
    void closeAdsImage();
    void onInAppPushImageCloseButtonClicked() { closeAdsImage(); }
    void enableTouch() { setTouchEnabled(true); }
    void disableTouch() { setTouchEnabled(false); }
    void setDelegate(InterstitialAdsLayerDelegate* delegate) { delegate_ = delegate; }
    // Nothing in the game has a picture to give (tests do); retained.
    void setAdsImage(engine::Sprite* picture);
    engine::Sprite* getAdsImage() const { return adImage_; }
    engine::Sprite* getCloseButton() const { return closeButton_; }

    bool isTouchedInAppPushImageCloseButton(const engine::Vec2& point) const;
    bool isTouchedInAppPushImage(const engine::Vec2& point) const;

    bool onTouchBegan(engine::Touch*) override { return true; }
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch*) override {}

private:
    // Retained.
    engine::Sprite* adImage_ = nullptr;
    engine::Sprite* closeButton_ = nullptr;
    InterstitialAdsLayerDelegate* delegate_ = nullptr;
};
