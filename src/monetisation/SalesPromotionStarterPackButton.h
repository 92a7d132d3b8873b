#pragma once

#include "src/foundation/TimeUtilities.h"

#include "engine/math/Vec2.h"

#include <string>

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
} // namespace engine

// The starter-pack icon of the level map and the leaderboard: two counter-rotating glows
// behind it and how long the offer window still runs. Its nodes live in the host's tree; the
// host owns this object and ticks it every frame while it is visible.
class SalesPromotionStarterPackButton {
public:
    // Shown exactly while the promotion rules offer the starter pack.
    SalesPromotionStarterPackButton(engine::Node* parent, const engine::Vec2& position, float scale, int z);

    // Relabels the time line when the largest unit of the time left changes; an expired
    // window hides the button.
    void tick(float dt);
    void setVisible(bool visible);
    // Both glows shown and turning again from the start.
    void activateGlows();
    bool isVisible() const;
    engine::Sprite* getButtonSprite() const { return icon_; }
    engine::LabelBMFont* getTitleLabel() const { return titleLabel_; }
    engine::LabelBMFont* getTimeLabel() const { return timeLabel_; }
    engine::Sprite* getGlow(int i) const { return i == 0 ? firstGlow_ : secondGlow_; }

    // "End in: 3 days", "End in: 1 hour", ...: the largest non-zero unit of `remained`.
    static std::string timeText(const TimeUtilities::RemainedTime& remained);

private:
    void addGlows(engine::Node* parent, const engine::Vec2& position, float scale, int z);
    void stopGlows();

    engine::Sprite* icon_ = nullptr;
    engine::LabelBMFont* titleLabel_ = nullptr;
    engine::LabelBMFont* timeLabel_ = nullptr;
    TimeUtilities::RemainedTime lastShown_;
    engine::Sprite* firstGlow_ = nullptr;
    engine::Sprite* secondGlow_ = nullptr;
};
