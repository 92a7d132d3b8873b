#pragma once

#include <string>

// The command line of quillora-progress: what to write into a player's data directory.
struct ProgressOptions {
    // The classic road's levels: 36 worlds of 11.
    static constexpr int kLevelCount = 396;
    static constexpr int kMaxMinutes = 10000000;

    std::string dataDir;
    int passed = -1;        // -1: levels and stars stay as they are
    int stars = -1;         // -1: one star for each passed level
    int playedMinutes = -1; // -1: stays as it is
    bool guidesSeen = false;
    bool endlessAnnounced = false;
    bool promotionEnabled = false;
    bool help = false;

    // False with a message in `error` when an argument is unknown, malformed or out of range,
    // or the values do not fit together.
    bool parse(int argc, const char* const* argv, std::string* error);
    // The stars of passed level `level` (0-based): the total spread evenly, 1 to 3 each.
    int starsOfLevel(int level) const;
    static const char* usage();
};
