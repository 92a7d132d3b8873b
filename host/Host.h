#pragma once

#include "HostOptions.h"

#include <map>
#include <memory>
#include <vector>

union SDL_Event;

namespace engine {
class RenderWindow;
}
class HostEvents;

// The desktop stand-in for a device: opens the window (or the offscreen surface), turns SDL
// input and window events into HostEvents calls, and drives frames at the director's
// animation interval.
class Host {
public:
    explicit Host(const HostOptions& options);
    ~Host();

    // Window and context, data directories, the Java VM unless disabled. False on failure.
    bool open();
    // The window's drawable size.
    int getPixelWidth() const;
    int getPixelHeight() const;
    // Runs frames until the window closes or the frame count is reached; the exit code.
    int run(HostEvents& events);

private:
    // The one mapping from SDL's events to the application's; false on quit.
    bool dispatch(const SDL_Event& event, HostEvents& events);
    // Window pixels, clamped into the window.
    void clamp(float* x, float* y) const;
    int fingerId(long long sdlFinger, bool allocate);
    void printStats() const;

    HostOptions options_;
    std::unique_ptr<engine::RenderWindow> window_;
    bool mouseDown_ = false;
    bool minimised_ = false;
    std::map<long long, int> fingers_;
    std::vector<double> frameTimes_;
    std::vector<unsigned> drawCalls_;
};
