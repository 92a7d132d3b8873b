#pragma once

#include "src/gameui/UIBaseScene.h"

#include "engine/math/Vec2.h"

#include <functional>

namespace engine {
class Scene;
class Sprite;
class Touch;
} // namespace engine

// What lies under a full-screen interstitial (scene 4): an empty screen that goes on to the
// remembered scene when the ad is hidden. When no ad covers it within 2 s, a continue button
// leads on as well.
class InterstitialAdsTransitionScene : public UIBaseScene {
public:
    static constexpr float kContinueButtonDelay = 2.0f;
    static constexpr float kButtonPressedFactor = 0.9f;

    static engine::Scene* scene();

    InterstitialAdsTransitionScene();
    ~InterstitialAdsTransitionScene() override;

    void showContinueButton();
    engine::Sprite* getContinueButton() const { return continueButton_; }
    const engine::Vec2& getButtonHomePosition() const { return buttonHomePosition_; }
    bool isDismissed() const { return dismissed_; }

    // The button drifts 8 points up from home at 8 points per second, then keeps wandering
    // within 8 points of home.
    void startSwingTheContinueButton();
    void moveContinueButtonRandomly();
    // The same first drift for any sprite, from `home`; `done` runs when it ends.
    void startSwingBubbleButton(engine::Sprite* sprite, const engine::Vec2& home, const std::function<void()>& done);
    // Notices of the house ad: once dismissed, the button never shows and touches end.
    void onInterstitialAdsDismissed();
    void onHalvornInterstitialAdsWillDismiss();
    void onHalvornInterstitialAdsDismissed();
    void onHalvornInterstitialAdsPresented();
    void onHalvornInterstitialAdsClicked();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch*) override {}

private:
    void onInterstitialAdsDisplayed();
    void onInterstitialAdsHidden();
    void hideContinueButton();
    // Every way out: no more touches, no more ad notices, then the remembered scene.
    void leave();
    // The button is the back arrow mirrored, so that it points forward.
    void setButtonScale(float factor);

    engine::Sprite* continueButton_ = nullptr;
    float buttonScale_ = 1.0f;
    engine::Vec2 buttonHomePosition_;
    bool dismissed_ = false;
};
