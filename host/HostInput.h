#pragma once

#include "HostScript.h"

#include <map>

union SDL_Event;
class HostEvents;

// The one mapping from SDL's events to HostEvents calls, kept apart from the window so it can
// be driven by hand. The left mouse button is touch 0; each finger gets the lowest free id
// from 1 up. Points are clamped into the window; the mouse leaving the window while pressed
// cancels its touch, and focus loss cancels every touch in progress before it is reported.
class HostInput {
public:
    HostInput(int width, int height);

    // False when the event asks the host to quit (window closed).
    bool dispatch(const SDL_Event& event, HostEvents& events);
    // A scripted event, made into the SDL event that live input would give and dispatched.
    void replay(const HostScript::Event& event, HostEvents& events);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

private:
    bool outside(float x, float y) const;
    void clamp(float* x, float* y) const;
    void mouse(const SDL_Event& event, HostEvents& events);
    void finger(const SDL_Event& event, HostEvents& events);
    bool window(const SDL_Event& event, HostEvents& events);
    void cancelAll(HostEvents& events);

    int width_;
    int height_;
    bool mouseDown_ = false;
    bool minimised_ = false;
    // SDL finger id to touch id.
    std::map<long long, int> fingers_;
};
