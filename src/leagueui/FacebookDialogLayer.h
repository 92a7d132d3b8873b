#pragma once

#include "src/leagueui/DialogDimmer.h"
#include "src/gameui/UIDialogLayer.h"

#include <memory>

namespace engine {
class Sprite;
class Touch;
} // namespace engine

// What the Facebook login and logout dialogs share: the shown and touch-enabled flags, the
// mask and waiting indicator over the panel, and touch handling that presses and releases the
// dialog's buttons (close button included) while touches are enabled.
class FacebookDialogLayer : public UIDialogLayer {
public:
    FacebookDialogLayer();
    ~FacebookDialogLayer() override;

    virtual void hide() = 0;
    bool isShown() const { return isShown_; }
    bool isTouchEnabled() const { return isTouchEnabled_; }
    void setTouchEnabledFlag(bool enabled) { isTouchEnabled_ = enabled; }
    const DialogDimmer& getDimmer() const { return *dimmer_; }

    void fadeInBlackMask() { dimmer_->fadeIn(); }
    void fadeOutBlackMask() { dimmer_->fadeOut(); }
    void showWaitingIndicator() { dimmer_->showWaitingIndicator(); }
    void hideWaitingIndicator() { dimmer_->hideWaitingIndicator(); }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    // `point` in the layer's space; the close button is handled here.
    virtual void updateButtonsState(const engine::Vec2& point, bool released) = 0;
    // Every button but the close button back at its normal scale.
    virtual void restoreButtons() = 0;
    // The pressed look while not released; a release restores the scale and, inside the
    // button, plays the click and answers true.
    bool updatePanelButton(engine::Sprite* button, float scale, const engine::Vec2& point, bool released);

    bool isTouchEnabled_ = true;
    bool isShown_ = false;
    std::unique_ptr<DialogDimmer> dimmer_;
};
