#include "HostOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {
bool parseBounded(const char* text, int max, int* out)
{
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value <= 0 || value > max)
        return false;
    *out = static_cast<int>(value);
    return true;
}
} // namespace

const char* HostOptions::usage()
{
    return "usage: quillora [options]\n"
           "  --headless         no display: SDL's offscreen driver with software GL\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write the last frame as a PNG\n"
           "  --script FILE      replay the timed input events of FILE (implies --fixed-dt)\n"
           "  --data-dir DIR     keep the player's data and the cache under DIR\n"
           "  --league-url URL   the league server's base URL (else QUILLORA_LEAGUE_URL or built in)\n"
           "  --social-graph-url URL  the social graph's base URL (else QUILLORA_SOCIAL_GRAPH_URL)\n"
           "  --width N          window width in points (default 540)\n"
           "  --height N         window height in points (default 960)\n"
           "  --fullscreen       fill the screen; the game gets the screen's size\n"
           "  --dpi N            the device's dots per inch (default 160)\n"
           "  --no-java          run without the embedded Java VM\n"
           "  --test-ads         serve test interstitials and rewarded videos from the Java side\n"
           "  --level N          go from the launch straight into classic level N (1-based)\n"
           "  --endless          go from the launch straight into a new endless game\n"
           "  --seed N           seed the gameplay random source, for repeatable runs\n"
           "  --fixed-dt         step every frame, and the game's clock, by 1/60 s, for repeatable runs\n"
           "  --stats            print the first frame's time since start, frame times, draw calls,\n"
           "                     per scene and scene change, and the peak resident memory at the end\n"
           "  --help             this text\n";
}

bool HostOptions::parse(int argc, const char* const* argv, std::string* error)
{
    struct Number {
        const char* flag;
        int* target;
        int max;
        const char* wants;
    };
    const Number numbers[] = {
        {"--frames", &frames, 100000000, "a positive number of frames"},
        {"--width", &width, 16384, "a width from 1 to 16384"},
        {"--height", &height, 16384, "a height from 1 to 16384"},
        {"--dpi", &dpi, 10000, "dots per inch from 1 to 10000"},
        {"--level", &level, 100000, "a positive level number"},
        {"--seed", &seed, 2147483647, "a positive seed"},
    };
    struct Text {
        const char* flag;
        std::string* target;
    };
    const Text texts[] = {{"--screenshot", &screenshot},
                          {"--data-dir", &dataDir},
                          {"--script", &script},
                          {"--league-url", &leagueUrl},
                          {"--social-graph-url", &socialGraphUrl}};
    struct Switch {
        const char* flag;
        bool* target;
        bool value;
    };
    const Switch switches[] = {
        {"--headless", &headless, true}, {"--fullscreen", &fullscreen, true}, {"--no-java", &java, false},
        {"--fixed-dt", &fixedDt, true},  {"--stats", &stats, true},           {"--help", &help, true},
        {"--endless", &endless, true},   {"--test-ads", &testAds, true},      {"-h", &help, true},
    };

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool known = false;
        for (const Switch& s : switches)
            if (arg == s.flag) {
                *s.target = s.value;
                known = true;
            }
        if (known)
            continue;
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        for (const Number& n : numbers)
            if (arg == n.flag) {
                if (!value || !parseBounded(value, n.max, n.target)) {
                    *error = arg + " wants " + n.wants;
                    return false;
                }
                known = true;
            }
        for (const Text& t : texts)
            if (arg == t.flag) {
                if (!value || *value == '\0') {
                    *error = arg + " needs a value";
                    return false;
                }
                *t.target = value;
                known = true;
            }
        if (!known) {
            *error = "unknown argument " + arg;
            return false;
        }
        ++i;
    }
    if (!script.empty())
        fixedDt = true;
    if (!script.empty() && seed == 0)
        seed = 1;
    return true;
}
