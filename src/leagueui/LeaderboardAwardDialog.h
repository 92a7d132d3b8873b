#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/CallbackHolder.h"
#include "src/gameui/UIDialogLayer.h"

#include <functional>

namespace engine {
class LabelBMFont;
class Sprite;
class Touch;
} // namespace engine

// The congratulation panel of a finished league: the final place, the VortelWind and LaserAim
// counts it brings and one Collect button. It only reports the press; the host grants.
class LeaderboardAwardDialog : public UIDialogLayer {
public:
    LeaderboardAwardDialog();
    ~LeaderboardAwardDialog() override;

    // `rank` is the 0-based final place.
    void showUp(int rank, int vortelWindCount, int laserAimCount);
    void hide();
    void setCallbackWhenClickCollectButton(std::function<void()> callback);
    // Stored only: the dialog has no close button.
    void setCallbackWhenClickCloseButton(std::function<void()> callback);

    bool isShown() const { return isShown_; }
    int getLollipopCount() const { return lollipopCount_; }
    int getTargetCount() const { return targetCount_; }
    // In world coordinates, taken when Collect is pressed.
    const engine::Vec2& getLollipopIconWorldPosition() const { return lollipopIconWorldPosition_; }
    const engine::Vec2& getTargetIconWorldPosition() const { return targetIconWorldPosition_; }
    // The icons' on-screen scale relative to their frames.
    float getLollipopIconScale() const;
    float getTargetIconScale() const;
    engine::LabelBMFont* getRankLabel() const { return rankLabel_; }
    engine::LabelBMFont* getLollipopCountLabel() const { return lollipopCountLabel_; }
    engine::LabelBMFont* getTargetCountLabel() const { return targetCountLabel_; }
    engine::Sprite* getCollectButton() const { return collectButton_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    void onDialogIsShownUp();
    void pressCollectButton(engine::Touch* touch);

    bool isShown_ = false;
    engine::Sprite* titleBanner_ = nullptr;
    engine::LabelBMFont* rankLabel_ = nullptr;
    float panelWidth_ = 0.0f;
    float panelHeight_ = 0.0f;
    engine::Sprite* lollipopIcon_ = nullptr;
    engine::Sprite* targetIcon_ = nullptr;
    engine::LabelBMFont* lollipopCountLabel_ = nullptr;
    engine::LabelBMFont* targetCountLabel_ = nullptr;
    int lollipopCount_ = 0;
    int targetCount_ = 0;
    engine::Vec2 lollipopIconWorldPosition_;
    engine::Vec2 targetIconWorldPosition_;
    engine::Sprite* collectButton_ = nullptr;
    float collectButtonScale_ = 1.0f;
    CallbackHolder<> callbackWhenClickCollectButton_;
    CallbackHolder<> callbackWhenClickCloseButton_;
    // Swallows the back key while the award is up.
    AndroidBackKeyGuard backKeyGuard_;
};
