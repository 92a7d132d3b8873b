#pragma once

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The window-wide black mask a league dialog fades in while something else has the screen,
// and the spinning waiting indicator over it while a request runs. Both start hidden.
class DialogDimmer {
public:
    // The mask on `parent` at `maskZ`, fading in to `opacity` (0 to 255).
    DialogDimmer(engine::Node* parent, int maskZ, float opacity);
    // The indicator on the mask's parent at `z`, at the window centre.
    void addWaitingIndicator(int z);

    // From transparent to the mask's opacity in 0.2 s.
    void fadeIn();
    // To transparent in 0.2 s; the mask stays visible.
    void fadeOut();
    // One turn every 2 s, for ever.
    void showWaitingIndicator();
    void hideWaitingIndicator();

    engine::Sprite* getMask() const { return mask_; }
    engine::Sprite* getWaitingIndicator() const { return indicator_; }

private:
    engine::Node* parent_;
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* indicator_ = nullptr;
    float opacity_;
};
