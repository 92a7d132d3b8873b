#pragma once

#include "src/foundation/CallbackHolder.h"

#include "engine/math/Vec2.h"
#include "engine/nodes/Layer.h"

#include <functional>

namespace engine {
class ActionInterval;
class Sprite;
} // namespace engine

// The base of every dialog: a full-window layer with a centred panel that pops or slides in
// and out, and an optional close button with its press look and callback. It takes no touches
// itself: each dialog registers its own handlers and calls the base for the close button.
class UIDialogLayer : public engine::Layer {
public:
    static constexpr float kCloseButtonScale = 1.5f;
    static constexpr float kCloseButtonPressedFactor = 0.85f;

    UIDialogLayer();
    ~UIDialogLayer() override;
    UIDialogLayer(const UIDialogLayer&) = delete;
    UIDialogLayer& operator=(const UIDialogLayer&) = delete;

    // 0.2 s in all: from scale 0 to 1.1 x and back to the panel scale.
    void showPanel();
    // After `delay`, a pop to 1.1 x and a shrink to 0 with a fade; the panel stays visible.
    void hidePanel(float delay);
    void showPanelFromBottom();
    void hidePanelToBottom(float duration);

    void addCloseButton();
    void hideCloseButton();
    void fadeInCloseButton(float duration);
    void popUpCloseButton();
    // `touch` in the layer's coordinates; the look follows it, and an ended touch inside the
    // button clicks it. Nothing happens without a touch or a visible close button.
    void updateCloseButtonState(const engine::Vec2* touch, bool ended);

    void setCallbackWhenCloseButtonClicked(const std::function<void()>& callback);
    // A copy of the callback set now, for the back-key guard.
    std::function<void()> getCallbackWhenCloseButtonClicked() const;

    // The bubble buttons of a pause dialog: made hidden, popped in and out after `delay`.
    void createPlayButton();
    void createBackButton();
    void showPlayButton(float delay);
    void showBackButton(float delay);
    void hidePlayButton(float delay);
    void hideBackButton(float delay);
    engine::Sprite* getPlayButton() const { return playButton_; }
    engine::Sprite* getBackButton() const { return backButton_; }

    engine::Sprite* getPanel() const { return panel_; }
    engine::Sprite* getCloseButton() const { return closeButton_; }
    float getPanelScale() const { return panelScale_; }
    // The pop to 1.1 x scale and back, and the pop followed by a shrink to 0 with a fade.
    static engine::ActionInterval* getPopUpActions(float scale);
    static engine::ActionInterval* getHideActions(float scale);

protected:
    // Whether `touch` (layer coordinates) lies in `node`'s box, `node` being a child of the panel.
    bool isTouchInPanelChild(const engine::Vec2& touch, const engine::Node* node) const;

    engine::Node* rootNode_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Vec2 panelPosition_;
    engine::Vec2 panelHiddenPosition_;
    float panelScale_ = 1.0f;
    engine::Sprite* playButton_ = nullptr;
    float playButtonScale_ = 1.0f;
    engine::Sprite* backButton_ = nullptr;
    float backButtonScale_ = 1.0f;
    engine::Sprite* closeButton_ = nullptr;
    float closeButtonScale_ = 1.0f;
    CallbackHolder<> callBackOnClickCloseButton_;

private:
    void createPanel();
    engine::Sprite* createBubbleButton(const char* bubble, const char* arrow, float arrowScale, float scale,
                                       const engine::Vec2& offsetInPanels);
    // After `delay`: from 0 to 1.1 x `scale` and back; or to 1.1 x and down to 0 with a fade.
    static void popSpriteIn(engine::Sprite* node, float scale, float delay);
    static void popSpriteOut(engine::Sprite* node, float scale, float delay);
};
