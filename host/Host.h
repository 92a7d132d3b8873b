#pragma once

#include "HostOptions.h"
#include "HostScript.h"
#include "HostStats.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class RenderWindow;
}
class HostEvents;

// The desktop stand-in for a device: opens the window (or the offscreen surface), hands SDL
// input and window events, and the script's events, to HostInput, and drives frames at the
// director's animation interval (or by a fixed 1/60 s).
class Host {
public:
    Host(const HostOptions& options, HostScript script);
    ~Host();

    // Window and context, data directories, the Java VM unless disabled. False on failure.
    bool open();
    // The window's drawable size.
    int getPixelWidth() const;
    int getPixelHeight() const;
    // Runs frames until the window closes or the frame count is reached; the exit code.
    int run(HostEvents& events);

private:
    // Frames the run lasts: --frames or the script's end, the earlier; 0 = until closed.
    int frameLimit() const;
    // --data-dir ending in "/", or empty.
    std::string dataDirectory() const;
    std::vector<std::string> javaOptions() const;
    // Starts the VM from a thread of its own and leaves it; empty, or why Java is not there.
    static std::string startJava(const std::vector<std::string>& options);

    HostOptions options_;
    HostScript script_;
    std::unique_ptr<engine::RenderWindow> window_;
    HostStats stats_;
    double firstFrameSeconds_ = -1.0;
};
