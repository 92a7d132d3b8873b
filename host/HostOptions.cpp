/*
 * Fills the host's settings from the command line and holds the help text. parse() first ties each
 * flag to the field it sets, then lets CommandLine read the arguments, and last derives the
 * settings that a script implies. A field whose flag is absent keeps the default from its
 * declaration.
 */
#include "HostOptions.h"

#include "CommandLine.h"

#include <utility>

// The defaults quoted here repeat the initialisers in HostOptions.h, and the flags repeat those
// registered in parse(). Nothing ties them together, so a change to one needs the same change
// here.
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
           "  --paced            keep a display's 60 Hz pace headless too, where fixed steps go flat out\n"
           "                     (work off the main thread then gets the time a phone gives it)\n"
           "  --stats            print the first frame's time since start, frame times, draw calls,\n"
           "                     per scene and scene change, and the peak resident memory at the end;\n"
           "                     the log says which scene builds, atlas loads, decodes and uploads\n"
           "                     took over 1 ms\n"
           "  --help             this text\n";
}

bool HostOptions::parse(int argc, const char* const* argv, std::string* error)
{
    CommandLine line;
    // The lower bound of 1 keeps 0 free to mean "not given", as it does for --level and --seed
    // below.
    line.addNumber("--frames", &frames, 1, 100000000, "a positive number of frames");
    line.addNumber("--width", &width, 1, 16384, "a width from 1 to 16384");
    line.addNumber("--height", &height, 1, 16384, "a height from 1 to 16384");
    line.addNumber("--dpi", &dpi, 1, 10000, "dots per inch from 1 to 10000");
    line.addNumber("--level", &level, 1, 100000, "a positive level number");
    line.addNumber("--seed", &seed, 1, 2147483647, "a positive seed");
    // The first pair spells out its type because the list's element type is deduced from it; the
    // others can then be plain braces.
    for (auto [flag, target] : {std::pair<const char*, std::string*>{"--screenshot", &screenshot},
                                {"--data-dir", &dataDir},
                                {"--script", &script},
                                {"--league-url", &leagueUrl},
                                {"--social-graph-url", &socialGraphUrl}})
        line.addText(flag, target);
    for (auto [flag, target] : {std::pair<const char*, bool*>{"--headless", &headless},
                                {"--fullscreen", &fullscreen},
                                {"--fixed-dt", &fixedDt},
                                {"--paced", &paced},
                                {"--stats", &stats},
                                {"--help", &help},
                                {"-h", &help},
                                {"--endless", &endless},
                                {"--test-ads", &testAds}})
        line.addSwitch(flag, target);
    // java starts out true, so this switch carries false.
    line.addSwitch("--no-java", &java, false);
    if (!line.parse(argc, argv, error))
        return false;
    // Derived after the whole line is read, so it makes no difference whether --script comes
    // before or after the other flags.
    if (!script.empty())
        fixedDt = true;
    // A seed from the command line wins: --script with --seed 42 keeps 42, while --script alone
    // gets 1.
    if (!script.empty() && seed == 0)
        seed = 1;
    return true;
}
