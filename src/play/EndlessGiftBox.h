#pragma once

#include "src/foundation/PowerUpType.h"

#include <functional>

namespace engine {
class LabelBMFont;
class Sprite;
} // namespace engine
class UIDialogLayer;
class VortelGameDirector;

// The locked gift box of the endless dialogs: box and lock on the dialog's panel, the lock's
// drop, the blinking tap label and the reveal that flies the gift to the HUD. Timed steps go
// through the play director's queue.
class EndlessGiftBox {
public:
    static constexpr float kFadeTime = 0.2f;

    // Box and lock hidden on `dialog`'s panel, the box at (0.5 w, boxY).
    EndlessGiftBox(UIDialogLayer* dialog, float boxY);

    void setDirector(VortelGameDirector* director) { director_ = director; }
    // Box and lock at opacity 0, fading in at `t`.
    void fadeInBoxAndLockAt(float t);
    void showBoxAndLock();
    void dropLockAt(float t);
    // "Tap to claim reward." at (0.5 w, y), blinking for ever from `t`.
    void addTapLabel(float y, float t);
    void hideTapLabel();
    // The reveal at `t` (box out, icon in), the purchase sound at `soundDelay`; 1 s after the
    // reveal the icon flies one power-up of `type` to the HUD and `onFlown` runs.
    void giveGift(float t, float soundDelay, PowerUpType type, std::function<void()> onFlown);

    engine::Sprite* getBox() const { return box_; }
    engine::Sprite* getLock() const { return lock_; }
    engine::Sprite* getIcon() const { return icon_; }
    engine::LabelBMFont* getTapLabel() const { return tapLabel_; }

private:
    UIDialogLayer* dialog_;
    VortelGameDirector* director_ = nullptr;
    engine::Sprite* box_ = nullptr;
    engine::Sprite* lock_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::LabelBMFont* tapLabel_ = nullptr;
};
