#pragma once

#include <string>
#include <vector>

// A timed list of input for demos and tests, one event per line:
//
//     <when> <event> [x y]     # a comment
//
// <when> is a frame number (30: after 30 frames have run) or seconds (0.5s, rounded to the
// nearest frame of the fixed 1/60 s step); lines run in time order, and lines of one frame in
// file order. Events: down, move, up (the mouse, at x y in points, origin bottom-left, y up),
// back, focus-lost, focus-gained, background, foreground, sleep S (the game's clock moves S
// seconds on before that frame, as while a device sleeps), and end (the run stops there).
class HostScript {
public:
    static constexpr int kFramesPerSecond = 60;
    // A script file is a regular file of at most this many bytes.
    static constexpr long kMaxFileBytes = 16L * 1024 * 1024;

    enum class Kind { Down, Move, Up, Back, FocusLost, FocusGained, Background, Foreground, Sleep };
    struct Event {
        int frame = 0;
        Kind kind = Kind::Back;
        float x = 0.0f;
        float y = 0.0f;
        double seconds = 0.0; // of a sleep
    };

    // False with "line N: ..." in `error`; the script is then empty.
    bool parse(const std::string& text, std::string* error);
    // Reads and parses the file; the error names the file. Anything but a regular file of at
    // most kMaxFileBytes is refused before it is read.
    bool load(const std::string& path, std::string* error);

    const std::vector<Event>& events() const { return events_; }
    // The number of frames the run lasts, from the end line; 0 without one.
    int endFrame() const { return endFrame_; }

private:
    bool parseLine(const std::string& line, std::string* error);

    std::vector<Event> events_;
    int endFrame_ = 0;
};
