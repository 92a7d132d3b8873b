#pragma once

#include "src/foundation/CallbackHolder.h"
#include "src/gameui/UIDialogLayer.h"

#include "engine/math/Rect.h"

#include <functional>

class VortelGameDirector;

// Asks before an endless game from round 2 on is left: Yes ends the game, No plays on. The
// first press is final until the next showUp. No close button and no back-key entry.
class EndlessQuitConfirmDialog : public UIDialogLayer {
public:
    static constexpr float kButtonScale = 0.85f;
    static constexpr float kPressedFactor = 0.9f;

    EndlessQuitConfirmDialog();
    ~EndlessQuitConfirmDialog() override;

    void setMainDirector(VortelGameDirector* director) { director_ = director; }
    void setCallbackWhenYesButtonClicked(std::function<void()> callback);
    void setCallbackWhenNoButtonClicked(std::function<void()> callback);
    void showUp();
    void hide();
    void addMessageTitle();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    engine::Sprite* getYesButton() const { return yesButton_; }
    engine::Sprite* getNoButton() const { return noButton_; }

private:
    engine::Sprite* addButton(const char* frame, const char* label, float x, engine::Rect& rect);
    void updateButtonLooks(const engine::Vec2& panelPoint);
    engine::Vec2 toPanel(engine::Touch* touch) const;

    VortelGameDirector* director_ = nullptr;
    engine::Sprite* yesButton_ = nullptr;
    engine::Sprite* noButton_ = nullptr;
    engine::Rect yesRect_;
    engine::Rect noRect_;
    bool buttonsEnabled_ = true;
    CallbackHolder<> callbackOnClickYesButton_;
    CallbackHolder<> callbackOnClickNoButton_;
};
