#pragma once

#include "engine/nodes/Node.h"
#include "engine/touch/TouchDelegate.h"

namespace engine {

// A window-sized node positioned by its corner, with the four single-touch handlers. While
// touch is enabled and the layer runs, it is registered with the director's touch dispatcher.
class Layer : public Node, public TouchDelegate {
public:
    static Layer* create();
    // Usable without init(): some layers are only constructed.
    Layer();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Registers at once when running, else at onEnter; disabling unregisters.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // By default targeted, priority 0, not swallowing.
    virtual void registerWithTouchDispatcher();

    // Stored only: nothing delivers accelerometer input on this platform.
    virtual void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

private:
    void unregisterFromTouchDispatcher();

    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
};

} // namespace engine
