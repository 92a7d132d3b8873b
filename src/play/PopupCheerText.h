#pragma once

#include "src/play/PopupCheerTextType.h"

#include "engine/math/Vec2.h"

namespace engine {
class Sprite;
}
class VortelGameDirector;

// One praising picture: it grows for 0.3 s, settles for 0.5 s and fades for 0.8 s while it
// rises. The picture stays in the play scene (hidden) for reuse.
class PopupCheerText {
public:
    static constexpr float kGrowTime = 0.3f;
    static constexpr float kSettleTime = 0.5f;
    static constexpr float kFadeTime = 0.8f;

    PopupCheerText(VortelGameDirector* director, PopupCheerTextType type);
    PopupCheerText(const PopupCheerText&) = delete;
    PopupCheerText& operator=(const PopupCheerText&) = delete;

    static const char* pictureName(PopupCheerTextType type);

    // Shows the picture at the point, pulled inside the visible width.
    void popup(const engine::Vec2& point);
    void tick(float dt);

    bool isActive() const { return active_; }
    PopupCheerTextType getType() const { return type_; }
    int getPhase() const { return phase_; }
    engine::Sprite* getSprite() const { return sprite_; }
    float getPeakScale() const { return peakScale_; }
    float getSettledScale() const { return settledScale_; }
    float getRiseSpeed() const { return riseSpeed_; }

private:
    enum Phase { Grow = 0, Settle = 1, Fade = 2 };

    void createSprites();

    int phase_ = Grow;
    VortelGameDirector* director_;
    PopupCheerTextType type_;
    bool active_ = false;
    engine::Vec2 startPoint_;
    engine::Sprite* sprite_ = nullptr;
    float phaseTime_ = 0.0f;
    float totalTime_ = 0.0f;
    float settledScale_;
    float peakScale_;
    float riseSpeed_;
};
