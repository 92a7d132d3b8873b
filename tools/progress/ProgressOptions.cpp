/*
 * Turns the tool's command line into checked settings and spreads a star total over the passed
 * levels. parse() lets the command line helper write into the fields, then fills in the default
 * star count and tests the values against each other. starsOfLevel() relies on those checks and
 * must be called only after a successful parse with at least one passed level.
 */
#include "ProgressOptions.h"

#include "host/CommandLine.h"

// The limits 396, 1188 and 10000000 are written out here and in parse(), so they must be changed
// together with the constants.
const char* ProgressOptions::usage()
{
    return "usage: quillora-progress --data-dir DIR [options]\n"
           "Writes a player's progress into DIR, the data directory of quillora --data-dir DIR,\n"
           "through the game's own settings and score code; DIR is made when missing.\n"
           "  --passed N          classic levels 1 to N are passed, so level N+1 is the last\n"
           "                      unlocked one (0 to 396; endless mode wants 30 and 50 stars)\n"
           "  --stars N           the player's stars, spread over the passed levels, 1 to 3 each\n"
           "                      (needs --passed; default one a level)\n"
           "  --played-minutes N  the total minutes played (ads start at 10)\n"
           "  --guides-seen       the new-user guides (match three, laser aim) count as shown\n"
           "  --endless-announced the main menu's \"endless mode unlocked\" bar counts as shown\n"
           "  --promotion-enabled the discounted offers are switched on (\"CFGPromotionEnabled\" = 1)\n"
           "  --help              this text\n"
           "Bad arguments change nothing and exit with 2; a directory that cannot take the\n"
           "progress is left as it was and exits with 1.\n";
}

bool ProgressOptions::parse(int argc, const char* const* argv, std::string* error)
{
    // The lower bound of 0 keeps -1 free to mean that an option was not given.
    CommandLine line;
    line.addText("--data-dir", &dataDir);
    line.addNumber("--passed", &passed, 0, kLevelCount, "a number of levels from 0 to 396");
    line.addNumber("--stars", &stars, 0, 3 * kLevelCount, "a number of stars from 0 to 1188");
    line.addNumber("--played-minutes", &playedMinutes, 0, kMaxMinutes, "a number of minutes from 0 to 10000000");
    line.addSwitch("--guides-seen", &guidesSeen);
    line.addSwitch("--endless-announced", &endlessAnnounced);
    line.addSwitch("--promotion-enabled", &promotionEnabled);
    line.addSwitch("--help", &help);
    line.addSwitch("-h", &help);
    if (!line.parse(argc, argv, error))
        return false;
    // Comes before the other checks, so that --help works without a data directory.
    if (help)
        return true;
    if (dataDir.empty()) {
        *error = "--data-dir DIR is needed";
        return false;
    }
    if (stars >= 0 && passed < 0) {
        *error = "--stars needs --passed";
        return false;
    }
    // Has to precede the range check, which would otherwise reject the unset -1.
    if (passed >= 0 && stars < 0)
        stars = passed;
    // With 5 passed levels the total must be 5 to 15; with 0 passed levels only 0 fits.
    if (passed >= 0 && (stars < passed || stars > 3 * passed)) {
        *error = "--stars wants " + std::to_string(passed) + " to " + std::to_string(3 * passed) + " for " +
                 std::to_string(passed) + " passed levels (1 to 3 each)";
        return false;
    }
    return true;
}

int ProgressOptions::starsOfLevel(int level) const
{
    const long long total = stars;
    // Subtracts two rounded-down running totals, so the levels add up to exactly `stars`. For 10
    // stars on 4 levels the running totals are 2, 5, 7 and 10, which gives 2, 3, 2 and 3. `passed`
    // is the divisor and must not be 0.
    return static_cast<int>((level + 1) * total / passed - level * total / passed);
}
