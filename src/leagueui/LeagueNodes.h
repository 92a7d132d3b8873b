#pragma once

#include <string>

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
} // namespace engine

// Nodes the league's screens share.
class LeagueNodes {
public:
    // A name label of a fixed width that cuts what does not fit and draws U+25A1 for glyphs
    // the font lacks; never null.
    static engine::LabelBMFont* nameLabel(const std::string& fontFile, float width);
    // A picture from an image file, or null when it cannot be made (also when the file does not
    // decode).
    static engine::Sprite* pictureFromFile(const std::string& path);
    // The user's cached profile picture, or null when none is cached. A cached file that does
    // not decode is removed, and that picture is not fetched again in this process.
    static engine::Sprite* cachedPicture(const std::string& facebookId);
    // Scales `node` uniformly so its width becomes `width`.
    static void fitWidth(engine::Node* node, float width);
    // A pressed button is drawn at `factor` x its normal scale while the touch is inside it.
    static void showPressed(engine::Node* button, float normalScale, bool inside, float factor);
    // A large Facebook button: its icon at the centre and its text at 57 % of its width.
    static engine::Sprite* largeFacebookButton(const char* iconFrame, const std::string& text, float scale);
};
