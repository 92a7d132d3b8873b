/*
 * Reads a script of timed input events from a file into a list ordered by frame. load() checks and
 * reads the file, parse() splits the text into lines, and parseLine() turns each into an event, an
 * end frame or nothing. The lines depend on one another: a time may not go back, and only blank or
 * comment lines may follow the end line. A parse error leaves the script empty, while a failure to
 * open or read the file leaves the earlier contents as they were.
 */
#include "HostScript.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// About nineteen days of frames: far past any demo, and safe from overflow.
constexpr double kMaxFrame = 100000000.0;
// Far outside any window, and still exact as a float pixel.
constexpr double kMaxCoordinate = 1000000.0;
// About three years: past any stored period of the game, and exact in microseconds.
constexpr double kMaxSleepSeconds = 100000000.0;
// Shared by the check before reading and the one after it; the figure has to agree with
// kMaxFileBytes.
const char kTooLarge[] = "it is larger than 16 MB";

// An event word, the kind it stands for, and whether x and y must follow it. "sleep" and "end"
// have arguments of their own, so parseLine() handles them before it searches this table.
struct Name {
    const char* text;
    HostScript::Kind kind;
    bool point;
};
const Name kNames[] = {
    {"down", HostScript::Kind::Down, true},
    {"move", HostScript::Kind::Move, true},
    {"up", HostScript::Kind::Up, true},
    {"back", HostScript::Kind::Back, false},
    {"focus-lost", HostScript::Kind::FocusLost, false},
    {"focus-gained", HostScript::Kind::FocusGained, false},
    {"background", HostScript::Kind::Background, false},
    {"foreground", HostScript::Kind::Foreground, false},
};

bool parseNumber(const std::string& text, double* out)
{
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure here.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "12px" stops at the p and is refused, as are empty text,
    // "inf" and "nan".
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

// A frame number ("30") or seconds ("0.5s").
bool parseWhen(const std::string& text, int* frame, std::string* error)
{
    bool seconds = !text.empty() && text.back() == 's';
    double value = 0.0;
    if (!parseNumber(seconds ? text.substr(0, text.size() - 1) : text, &value) || value < 0.0) {
        *error = "bad time \"" + text + "\" (a frame number like 30, or seconds like 0.5s)";
        return false;
    }
    // Seconds are rounded to the nearest frame, so the whole-number test below can only refuse a
    // plain frame number such as 1.5.
    double frames = seconds ? std::round(value * HostScript::kFramesPerSecond) : value;
    if (frames != std::floor(frames)) {
        *error = "bad time \"" + text + "\": a frame number is whole; write seconds as " + text + "s";
        return false;
    }
    // Tested while still a double, because converting a value that does not fit an int is
    // undefined.
    if (frames > kMaxFrame) {
        *error = "time \"" + text + "\" is too far away";
        return false;
    }
    *frame = static_cast<int>(frames);
    return true;
}
} // namespace

bool HostScript::parse(const std::string& text, std::string* error)
{
    events_.clear();
    endFrame_ = 0;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the one an
    // editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string message;
        if (!parseLine(line, &message)) {
            *error = "line " + std::to_string(number) + ": " + message;
            events_.clear();
            endFrame_ = 0;
            return false;
        }
    }
    return true;
}

bool HostScript::parseLine(const std::string& line, std::string* error)
{
    // With no '#', find() gives npos and substr() keeps the whole line. Splitting on whitespace
    // also drops the carriage return of a CRLF file.
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> tokens{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    if (tokens.empty())
        return true;
    // 0 means no end line yet, which is one more reason for refusing "end" at frame 0 below.
    if (endFrame_ != 0) {
        *error = "nothing may follow the end line";
        return false;
    }
    int frame = 0;
    if (!parseWhen(tokens[0], &frame, error))
        return false;
    // Equal frames are allowed and keep the file's order: after an event at frame 30, another at
    // 30 is accepted and one at 20 is refused.
    int last = events_.empty() ? 0 : events_.back().frame;
    if (frame < last) {
        *error =
            "frame " + std::to_string(frame) + " comes before frame " + std::to_string(last) + " of an earlier line";
        return false;
    }
    if (tokens.size() < 2) {
        *error = "an event must follow the time";
        return false;
    }
    const std::string& name = tokens[1];
    if (name == "sleep") {
        Event event;
        event.frame = frame;
        event.kind = Kind::Sleep;
        // The count is tested first, so tokens[2] is read only when it exists.
        if (tokens.size() != 3 || !parseNumber(tokens[2], &event.seconds) || event.seconds <= 0.0 ||
            event.seconds > kMaxSleepSeconds) {
            *error = "\"sleep\" needs seconds, more than 0 and at most 100000000";
            return false;
        }
        events_.push_back(event);
        return true;
    }
    if (name == "end") {
        if (tokens.size() != 2) {
            *error = "\"end\" takes nothing after it";
            return false;
        }
        if (frame == 0) {
            *error = "\"end\" at frame 0 would run no frame";
            return false;
        }
        endFrame_ = frame;
        return true;
    }
    for (const Name& n : kNames) {
        if (name != n.text)
            continue;
        Event event;
        event.frame = frame;
        event.kind = n.kind;
        if (!n.point) {
            if (tokens.size() != 2) {
                *error = "\"" + name + "\" takes no coordinates";
                return false;
            }
        } else {
            double x = 0.0;
            double y = 0.0;
            if (tokens.size() != 4) {
                *error = "\"" + name + "\" needs x and y in points";
                return false;
            }
            // Negative values pass, so a script can name a point outside the window.
            if (!parseNumber(tokens[2], &x) || !parseNumber(tokens[3], &y) || std::fabs(x) > kMaxCoordinate ||
                std::fabs(y) > kMaxCoordinate) {
                *error = "bad point \"" + tokens[2] + " " + tokens[3] + "\"";
                return false;
            }
            event.x = static_cast<float>(x);
            event.y = static_cast<float>(y);
        }
        events_.push_back(event);
        return true;
    }
    *error = "unknown event \"" + name + "\"";
    return false;
}

bool HostScript::load(const std::string& path, std::string* error)
{
    // Not blocking, so a pipe with no writer cannot stop the open; checked on the open file, so
    // what is read is what was checked. A device or a pipe could feed the reader for ever.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        *error = path + ": cannot open the script";
        return false;
    }
    struct stat status {};
    const bool statted = ::fstat(descriptor, &status) == 0;
    // The order matters: status holds nothing usable unless fstat succeeded, and the size is
    // compared only for a regular file.
    const char* refusal = !statted                         ? "it cannot be examined"
                          : S_ISDIR(status.st_mode)        ? "it is a directory"
                          : !S_ISREG(status.st_mode)       ? "it is not a regular file"
                          : status.st_size > kMaxFileBytes ? kTooLarge
                                                           : nullptr;
    // stdio, not a stream: a stream's read error throws instead of failing.
    std::FILE* file = refusal == nullptr ? ::fdopen(descriptor, "rb") : nullptr;
    // Reached on a refusal or when fdopen fails. In both cases no FILE owns the descriptor, so it
    // is closed here; after a successful fdopen, fclose closes it.
    if (file == nullptr) {
        ::close(descriptor);
        *error = path + ": cannot open the script" + (refusal != nullptr ? std::string(": ") + refusal : "");
        return false;
    }
    std::string text;
    char buffer[4096];
    size_t count = 0;
    // A file that grows while it is read is held to the same bound.
    while (text.size() <= static_cast<size_t>(kMaxFileBytes) &&
           (count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, count);
    }
    // errno is saved before fclose, which may change it.
    const int readError = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (readError != 0) {
        *error = path + ": cannot read the script: " + std::strerror(readError);
        return false;
    }
    // The loop stops once the text passes the bound, by at most one buffer. A file of exactly
    // kMaxFileBytes is still accepted.
    if (text.size() > static_cast<size_t>(kMaxFileBytes)) {
        *error = path + ": cannot open the script: " + kTooLarge;
        return false;
    }
    std::string message;
    if (!parse(text, &message)) {
        *error = path + ": " + message;
        return false;
    }
    return true;
}
