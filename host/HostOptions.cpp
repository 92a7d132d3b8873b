#include "HostOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
bool parsePositive(const char* text, int* out)
{
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value <= 0 || value > 100000000)
        return false;
    *out = static_cast<int>(value);
    return true;
}

bool parseSize(const char* text, int* width, int* height)
{
    const char* x = std::strchr(text, 'x');
    if (!x)
        return false;
    std::string w(text, x);
    return parsePositive(w.c_str(), width) && parsePositive(x + 1, height) && *width <= 16384 && *height <= 16384;
}
} // namespace

const char* HostOptions::usage()
{
    return "usage: quillora [options]\n"
           "  --headless         no display: SDL's offscreen driver with software GL\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write the last frame as a PNG\n"
           "  --data-dir DIR     keep the player's data and the cache under DIR\n"
           "  --size WxH         window size in points (default 540x960)\n"
           "  --no-java          run without the embedded Java VM\n"
           "  --level N          go from the launch straight into classic level N (1-based)\n"
           "  --fixed-dt         step every frame by the animation interval, for repeatable runs\n"
           "  --stats            print frames, frame times and draw calls at the end\n"
           "  --help             this text\n";
}

bool HostOptions::parse(int argc, const char* const* argv, std::string* error)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char** out) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        const char* text = nullptr;
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--no-java") {
            java = false;
        } else if (arg == "--fixed-dt") {
            fixedDt = true;
        } else if (arg == "--stats") {
            stats = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--frames") {
            if (!value(&text))
                return false;
            if (!parsePositive(text, &frames)) {
                *error = "--frames wants a positive number";
                return false;
            }
        } else if (arg == "--level") {
            if (!value(&text))
                return false;
            if (!parsePositive(text, &level)) {
                *error = "--level wants a positive number";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(&text))
                return false;
            screenshot = text;
        } else if (arg == "--data-dir") {
            if (!value(&text))
                return false;
            dataDir = text;
        } else if (arg == "--size") {
            if (!value(&text))
                return false;
            if (!parseSize(text, &width, &height)) {
                *error = "--size wants WIDTHxHEIGHT";
                return false;
            }
        } else {
            *error = "unknown argument " + arg;
            return false;
        }
    }
    return true;
}
