#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/CallbackHolder.h"
#include "src/gameui/UIDialogLayer.h"

#include <functional>

namespace engine {
class LabelBMFont;
}
class VortelGameDirector;

// The dialog of a lost level or endless round: the cause, the VortelWind a Play On spends,
// Retry (classic only), Play On and close. Close and Retry leave the scene, so once one of them
// has been pressed the dialog ignores further presses until it is shown or enabled again.
class GameFailDialog : public UIDialogLayer {
public:
    static constexpr float kButtonScale = 0.85f;
    static constexpr float kTouchDelay = 0.5f;
    static constexpr float kHideDelay = 0.3f;

    GameFailDialog();
    ~GameFailDialog() override;

    void setDirector(VortelGameDirector* director) { director_ = director; }
    void showUpWhenHitWall();
    void showUpWhenHitSkull();
    void hide();
    bool isShown() const { return shown_; }
    void enableTouch();
    void disableTouch() { touchDisabled_ = true; }
    bool isTouchDisabled() const { return touchDisabled_; }

    void setCallbackWhenRetryButtonClicked(std::function<void()> callback);
    void setCallbackWhenPlayOnButtonClicked(std::function<void()> callback);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    engine::Sprite* getRetryButton() const { return retryButton_; }
    engine::Sprite* getPlayOnButton() const { return playOnButton_; }
    bool isWallLabelVisible() const;
    // "N opportunity remained." / "N opportunities remained."
    static std::string saveMeMessage(int chances);

private:
    void showUp();
    void updateVortelWindOffer();
    void updatePriceLabel();
    void updateSaveMeMessage();
    void updateButtonLooks(const engine::Vec2& point);
    bool clickButton(engine::Sprite* button, const engine::Vec2& point, const CallbackHolder<>& callback);

    VortelGameDirector* director_ = nullptr;
    bool shown_ = false;
    bool touchDisabled_ = false;
    bool exitChosen_ = false;
    engine::Sprite* retryButton_ = nullptr;
    engine::Sprite* playOnButton_ = nullptr;
    engine::Sprite* vortelWindIcon_ = nullptr;
    engine::Vec2 offerIconPosition_;
    engine::Vec2 centreIconPosition_;
    engine::Sprite* noAdsBadge_ = nullptr;
    engine::LabelBMFont* plusLabel_ = nullptr;
    engine::LabelBMFont* priceLabel_ = nullptr;
    engine::LabelBMFont* wallLabel_ = nullptr;
    engine::LabelBMFont* skullLabel_ = nullptr;
    engine::LabelBMFont* saveMeMessage_ = nullptr;
    engine::Sprite* tip_ = nullptr;
    CallbackHolder<> callBackOnClickRetryButton_;
    CallbackHolder<> callBackOnClickPlayOnButton_;
    AndroidBackKeyGuard backKeyGuard_;
};
