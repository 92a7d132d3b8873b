#pragma once

#include "engine/nodes/Node.h"
#include "engine/touch/TouchDelegate.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
}

// A horizontal slider: a track sprite and a knob sprite centred on the node. It takes single
// touches (priority 0, swallowing) while it is in a running scene. A new slider is disabled.
class Slider : public engine::Node, public engine::TouchDelegate {
public:
    using Callback = std::function<void(Slider*)>;

    // Null when a sprite cannot be made.
    static Slider* SliderWithFiles(const std::string& trackFile, const std::string& knobFile, Callback callback);
    static Slider* SliderWithSprites(engine::Sprite* track, engine::Sprite* knob, Callback callback);
    bool InitWithFiles(const std::string& trackFile, const std::string& knobFile, Callback callback);
    bool InitWithSprites(engine::Sprite* track, engine::Sprite* knob, Callback callback);

    // Only while enabled: limited to the range, moves the knob and calls back.
    void SetValue(float value);
    float getValue() const { return value_; }
    void setMinimumValue(float value) { minimumValue_ = value; }
    void setMaximumValue(float value) { maximumValue_ = value; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Keeps a drag going when the finger leaves the control.
    void setKeepTrackingOutside(bool keep) { keepTrackingOutside_ = keep; }
    // A touch anywhere on the track moves the knob there.
    void setTrackTouches(bool track) { trackTouches_ = track; }
    bool isTouchActive() const { return touchActive_; }
    engine::Sprite* getKnob() const { return knob_; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    bool inTouchArea(const engine::Vec2& point) const;
    // The knob to x (limited to the track), the value from it, and the callback.
    void moveKnobTo(float x);

    float minimumValue_ = 0.0f;
    float maximumValue_ = 100.0f;
    float value_ = 0.0f;
    Callback callback_;
    bool touchActive_ = false;
    bool keepTrackingOutside_ = false;
    bool trackTouches_ = false;
    bool enabled_ = false;
    float width_ = 0.0f;
    float height_ = 45.0f;
    engine::Sprite* track_ = nullptr;
    engine::Sprite* knob_ = nullptr;
};
