#pragma once

// What the host tells the application, as a device's Java side would: surface size, touches
// in window pixels (origin top-left, y down), the back key, focus and background changes, and
// the frame tick. The engine's own implementation serves until the game plugs in its own.
// Focus loss comes after a touchCancelled for each touch in progress.
class HostEvents {
public:
    virtual ~HostEvents() = default;

    virtual void surfaceChanged(int width, int height) = 0;
    virtual void touchBegan(int id, float x, float y) = 0;
    virtual void touchMoved(int id, float x, float y) = 0;
    virtual void touchEnded(int id, float x, float y) = 0;
    virtual void touchCancelled(int id) = 0;
    virtual void backKey() = 0;
    virtual void focusChanged(bool hasFocus) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // One frame of the measured `dt` seconds, drawn (the director clamps a stall's dt).
    virtual void frame(float dt) = 0;
};
