#pragma once

#include <string>

// The host's command line.
struct HostOptions {
    bool headless = false;
    int frames = 0; // 0 = until the window closes (or the script ends)
    std::string screenshot;
    int level = 0; // 0 = the launch goes on to the main menu
    bool endless = false;
    std::string dataDir;
    std::string script;
    // Empty: the built-in address (or the environment's).
    std::string leagueUrl;
    std::string socialGraphUrl;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    int dpi = 160;
    int seed = 0; // 0 = the real random source; a script implies 1
    bool java = true;
    // The desktop Java side's test ad network: ads load, show and report as on a device.
    bool testAds = false;
    bool fixedDt = false; // implied by a script, so a replay ends the same every time
    bool paced = false;   // a headless fixed-step run keeps the display's pace
    bool stats = false;
    bool help = false;

    // False with a message in `error` when an argument is unknown or malformed.
    bool parse(int argc, const char* const* argv, std::string* error);
    static const char* usage();
};
