#pragma once

#include <cstdint>
#include <string>

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
} // namespace engine
class UIDialogLayer;
class VortelGameDirector;

// Pieces the endless dialogs share.
class EndlessDialogNodes {
public:
    // The top banner at (0.5 w, 0.98 h), scale 1.2, with `titleFrame` on it at `titleScale` times
    // the banner's scale.
    static engine::Sprite* addTitle(UIDialogLayer* dialog, const std::string& titleFrame, float titleScale);
    // A comma-grouped number in the yellow font; never null.
    static engine::LabelBMFont* commaNumber(int64_t number);
    // Adds `node` to `parent` at opacity 0 and fades it in over `duration` from `t` on.
    static void fadeInAt(VortelGameDirector* director, engine::Node* parent, engine::Node* node, float t,
                         float duration);
};
