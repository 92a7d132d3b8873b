#pragma once

#include <string>

namespace engine {
class LabelBMFont;
class Sprite;
} // namespace engine

// Nodes of the play scene and its dialogs. Unlike the engine's factories these never give
// null: a missing frame, file or font leaves an empty, usable node (and the engine's log line),
// so a layout never meets null. All autoreleased.
class PlayNodes {
public:
    static engine::Sprite* sprite(const std::string& frameName);
    static engine::Sprite* spriteWithFile(const std::string& fileName);
    static engine::LabelBMFont* label(const std::string& text, const std::string& fontFile);
};
