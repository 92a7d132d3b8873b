#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/CallbackHolder.h"
#include "src/foundation/PowerUpType.h"
#include "src/foundation/VideoAdsDialogSource.h"
#include "src/gameui/UIDialogLayer.h"

#include "engine/math/Vec2.h"

#include <functional>

class VortelGameDirector;

// Offers one free power-up for watching a rewarded video; the source decides which. Playing
// the video and paying out are the director's. Once its close has been chosen the dialog
// ignores further presses until it is shown again.
class PowerUpWithVideoAdsDialog : public UIDialogLayer {
public:
    static constexpr float kPressedFactor = 0.95f;
    static constexpr float kShowStepDelay = 0.3f;
    static constexpr float kHideDuration = 0.3f;
    static constexpr float kPanelInvisibleDelay = 0.5f;

    PowerUpWithVideoAdsDialog();
    ~PowerUpWithVideoAdsDialog() override;

    // A source of 6 or more keeps the previous offer.
    void showUp(VortelGameDirector* director, VideoAdsDialogSource source);
    void hide();
    bool isShown() const { return shown_; }
    // While disabled the dialog neither claims nor handles touches; a show enables it.
    void enableTouch() { touchDisabled_ = false; }
    void disableTouch() { touchDisabled_ = true; }
    // Taken 0.3 s after each show; 1 before the first.
    engine::Vec2 getPowerUpIconWorldPosition() const { return iconWorldPosition_; }
    float getPowerUpIconScale() const { return iconWorldScale_; }
    // The delayed show step without the back key: icon measures and the show event.
    void onShowUp();
    // One of the offered power-up, logged as won by a video; nothing for no offer.
    void giveItemToPlayerWhenPurchaseSuccess();

    void setCallBackWhenClickVideoAdsButton(std::function<void()> callback);

    PowerUpType getOfferedPowerUp() const { return offeredPowerUp_; }
    VideoAdsDialogSource getSource() const { return source_; }
    engine::Sprite* getVideoButton() const { return videoButton_; }
    engine::Sprite* getVortelWindIcon() const { return vortelWindIcon_; }
    engine::Sprite* getLaserAimIcon() const { return laserAimIcon_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    engine::Sprite* addPanelSprite(const char* frame, const engine::Vec2& position, float scale);
    void addTitleBanner();
    void addTitle();
    void addVideoButton();
    void updateButtonLooks(const engine::Vec2& point);

    VortelGameDirector* director_ = nullptr;
    bool touchDisabled_ = false;
    bool shown_ = false;
    bool exitChosen_ = false;
    engine::Sprite* videoButton_ = nullptr;
    float videoButtonScale_ = 1.0f;
    engine::Sprite* vortelWindIcon_ = nullptr;
    engine::Sprite* laserAimIcon_ = nullptr;
    PowerUpType offeredPowerUp_ = PowerUpTypeNone;
    VideoAdsDialogSource source_ = static_cast<VideoAdsDialogSource>(6);
    engine::Vec2 iconWorldPosition_;
    float iconWorldScale_ = 1.0f;
    engine::Sprite* titleBanner_ = nullptr;
    CallbackHolder<> callBackWhenClickVideoAdsButton_;
    AndroidBackKeyGuard backKeyGuard_;
};
