#pragma once

namespace engine {
class LayerColor;
class Node;
} // namespace engine

// The window-wide black mask a screen dims itself with behind a dialog: made on demand as its
// owner's child at z 254, hidden until shown. Every step does nothing before it is made.
class WindowMask {
public:
    // Once; later calls keep the first mask.
    void create(engine::Node* owner);
    // From transparent to the mask's opacity in 0.2 s.
    void show();
    void hide();
    // To transparent in 0.2 s; the mask stays visible.
    void fadeOut();

    engine::LayerColor* layer() const { return layer_; }

private:
    engine::LayerColor* layer_ = nullptr;
};
