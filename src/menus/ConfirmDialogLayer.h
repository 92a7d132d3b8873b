#pragma once

#include "src/gameui/UIBaseScene.h"

namespace engine {
class Sprite;
class Touch;
} // namespace engine
class ConfirmDialogDelegate;

// A framed picture with Yes (right) and No (left) that waits below the window until showUp().
class ConfirmDialogLayer : public UIBaseScene {
public:
    // `message` is added to the panel; the delegate may be null.
    static ConfirmDialogLayer* create(ConfirmDialogDelegate* delegate, engine::Sprite* message);
    ~ConfirmDialogLayer() override;

    void showUp();
    // Back below the window; the owner removes the layer afterwards.
    void hide();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    static engine::Sprite* createButton(const char* frameName);

    engine::Sprite* getYesButton() const { return yesButton_; }
    engine::Sprite* getNoButton() const { return noButton_; }
    engine::Sprite* getDialogFrame() const { return dialogFrame_; }

private:
    ConfirmDialogLayer(ConfirmDialogDelegate* delegate, engine::Sprite* message);
    engine::Vec2 hiddenPosition() const;

    engine::Sprite* yesButton_ = nullptr;
    engine::Sprite* noButton_ = nullptr;
    engine::Sprite* dialogFrame_ = nullptr;
    ConfirmDialogDelegate* delegate_ = nullptr;
};
