#pragma once

#include "src/gameui/UIBaseScene.h"

namespace engine {
class Sprite;
class Touch;
} // namespace engine
class AlertDialogDelegate;

// A framed message picture with an OK button and, when asked for, a store button to its left.
// hide() only hides the panel: the layer keeps answering touches until its owner removes it.
class AlertDialogLayer : public UIBaseScene {
public:
    // `message` is added to the panel; the delegate may be null.
    static AlertDialogLayer* create(AlertDialogDelegate* delegate, engine::Sprite* message, bool withStoreButton);
    ~AlertDialogLayer() override;

    void popUp();
    void hide();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // An atlas-frame button at scale 0.8 with a shadow, retained.
    static engine::Sprite* createButton(const char* frameName);
    // The panel, "dialog_frame-hd", retained, at the window's centre.
    static engine::Sprite* createDialogFrame();
    // `label` centred on `button` and added to it; nothing for a null label.
    static void addCentredChild(engine::Sprite* button, engine::Sprite* label);
    // 0 when the first button's box holds the touch, 1 for the second, -1 for neither. The
    // boxes are taken in the panel and moved by the panel box's origin.
    static int pickButton(const engine::Sprite* frame, const engine::Sprite* first, const engine::Sprite* second,
                          const engine::Touch* touch);
    // The picked button rocks; false when no button was hit.
    static bool rockPickedButton(int picked, engine::Sprite* first, engine::Sprite* second);

    engine::Sprite* getOkButton() const { return okButton_; }
    engine::Sprite* getStoreButton() const { return storeButton_; }
    engine::Sprite* getDialogFrame() const { return dialogFrame_; }

private:
    AlertDialogLayer(AlertDialogDelegate* delegate, engine::Sprite* message, bool withStoreButton);

    engine::Sprite* okButton_ = nullptr;
    engine::Sprite* storeButton_ = nullptr;
    engine::Sprite* dialogFrame_ = nullptr;
    AlertDialogDelegate* delegate_ = nullptr;
};
