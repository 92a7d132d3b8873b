/*
 * Checks the progress tool at three levels: parsing of its options, writing in this process, and
 * the built program with its exit codes. Written data is read back through the game's own
 * managers, wrapped in GameView, so the tests hold the tool to what the game understands and not
 * to a file layout. Each test that writes works in its own temporary directory.
 */
#include "ProgressOptions.h"
#include "ProgressWriter.h"

#include "engine/platform/FileUtils.h"
#include "src/foundation/LevelsScoreManager.h"
#include "src/foundation/UserDataManager.h"

#include "support/ChildProcess.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool parse(std::vector<const char*> args, ProgressOptions& options, std::string& error)
{
    // The parser expects argv as main() gets it, so the program name goes in front. `args` is a
    // copy, and the caller's list stays as it was.
    args.insert(args.begin(), "quillora-progress");
    return options.parse(static_cast<int>(args.size()), args.data(), &error);
}

// Writes `args` into `dir` as the command line would; the error when it fails.
std::string writeProgress(const std::string& dir, std::vector<const char*> args)
{
    // The directory goes before the caller's arguments, and parse() then puts the program name
    // before both. An empty result means success, which is why callers compare with "".
    args.insert(args.begin(), {"--data-dir", dir.c_str()});
    ProgressOptions options;
    std::string error;
    if (!parse(args, options, error))
        return error;
    ProgressWriter writer(options);
    return writer.write(&error) ? std::string() : error;
}

std::vector<std::string> entriesOf(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no promised order; sorting makes the result comparable with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// The game's own reading of a data directory.
class GameView {
public:
    explicit GameView(const std::string& dir)
    {
        // The path is set on the shared FileUtils before the managers are made, so that they work
        // in this directory. The setting is global and outlives the view.
        engine::FileUtils::sharedFileUtils()->setWritablePath(dir);
        user_ = std::make_unique<UserDataManager>();
        scores_ = std::make_unique<LevelsScoreManager>();
    }
    UserDataManager& user() { return *user_; }
    int starsOf(int level)
    {
        int last = 0;
        int best = 0;
        // -1 marks a level without a score record, which keeps it apart from a level recorded with
        // few or no stars.
        int stars = -1;
        return scores_->getLevelScoresFromDB(level, last, best, stars) ? stars : -1;
    }

private:
    std::unique_ptr<UserDataManager> user_;
    std::unique_ptr<LevelsScoreManager> scores_;
};

} // namespace

TEST(ProgressOptions, BadArgumentsSayWhatIsWrong)
{
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // The numbers probe the edges: 397 is one past the limit, " -1" hides the sign behind a blank,
    // "30x" has a tail, and the twenty nines do not fit in 64 bits. Stars must lie between one and
    // three for each passed level, so 30 levels allow 30 to 90 and 0 levels allow only 0.
    const Case cases[] = {
        {{"--passed", "30"}, "--data-dir DIR is needed"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--data-dir", "d", "--level", "3"}, "unknown argument --level"},
        {{"--data-dir", "d", "--passed"}, "--passed wants a number of levels from 0 to 396"},
        {{"--data-dir", "d", "--passed", "397"}, "--passed wants a number of levels from 0 to 396"},
        {{"--data-dir", "d", "--passed", "-1"}, "--passed wants a number of levels from 0 to 396"},
        {{"--data-dir", "d", "--passed", " -1"}, "--passed wants a number of levels from 0 to 396"},
        {{"--data-dir", "d", "--passed", "30x"}, "--passed wants a number of levels from 0 to 396"},
        {{"--data-dir", "d", "--passed", "99999999999999999999"}, "--passed wants a number of levels from 0 to 396"},
        {{"--data-dir", "d", "--stars", "5"}, "--stars needs --passed"},
        {{"--data-dir", "d", "--passed", "30", "--stars", "29"}, "--stars wants 30 to 90 for 30 passed levels"},
        {{"--data-dir", "d", "--passed", "30", "--stars", "91"}, "--stars wants 30 to 90 for 30 passed levels"},
        {{"--data-dir", "d", "--passed", "0", "--stars", "1"}, "--stars wants 0 to 0 for 0 passed levels"},
        {{"--data-dir", "d", "--played-minutes", "ten"}, "--played-minutes wants a number of minutes"},
    };
    for (const Case& c : cases) {
        ProgressOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error)) << c.message;
        // Looks for the message inside the error, so the tool may put more text around it.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.message << " gave: " << error;
    }
}

TEST(ProgressOptions, StarsSpreadOneToThreeALevelAndAddUp)
{
    // Pairs of levels and stars: both ends of the range (1 and 1, 1 and 3, 30 and 30, 30 and 90),
    // and totals that do not divide evenly, such as 12 stars over 7 levels.
    const int cases[][2] = {{1, 1}, {1, 3}, {30, 30}, {30, 50}, {30, 90}, {7, 12}, {396, 1000}};
    for (const auto& c : cases) {
        ProgressOptions options;
        std::string error;
        // Named strings, because the argument list holds bare pointers that must stay valid until
        // parse() returns.
        const std::string passed = std::to_string(c[0]);
        const std::string stars = std::to_string(c[1]);
        ASSERT_TRUE(parse({"--data-dir", "d", "--passed", passed.c_str(), "--stars", stars.c_str()}, options, error))
            << error;
        int total = 0;
        for (int level = 0; level < c[0]; ++level) {
            const int own = options.starsOfLevel(level);
            EXPECT_GE(own, 1) << c[0] << " " << c[1] << " level " << level;
            EXPECT_LE(own, 3) << c[0] << " " << c[1] << " level " << level;
            total += own;
        }
        EXPECT_EQ(total, c[1]) << c[0] << " levels";
    }
    ProgressOptions defaults;
    std::string error;
    ASSERT_TRUE(parse({"--data-dir", "d", "--passed", "12"}, defaults, error)) << error;
    // Without --stars each passed level gets one star, the least that is allowed.
    EXPECT_EQ(defaults.stars, 12);
}

// What the tool writes is what the game reads: the level, the stars in the settings and the
// score database, the minutes and the flags, under a key only the user may read.
TEST(ProgressWriter, TheGameReadsWhatWasWritten)
{
    TemporaryDirectory data;
    // The directory does not exist yet, so the writer has to make it. The slash at the end lets
    // file names be appended directly.
    const std::string dir = data.path() + "player/";
    ASSERT_EQ(writeProgress(dir, {"--passed", "30", "--stars", "50", "--played-minutes", "10", "--guides-seen",
                                  "--endless-announced", "--promotion-enabled"}),
              "");
    EXPECT_EQ(entriesOf(dir), (std::vector<std::string>{"CFGStatistic.key", "levels_score.sql", "user_data.json"}));
    struct stat info {};
    ASSERT_EQ(::stat((dir + "CFGStatistic.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    GameView game(dir);
    // Levels count from 0: the 30 passed ones are 0 to 29, so 29 was played last and 30 is
    // unlocked.
    EXPECT_EQ(game.user().getLastUnlockedLevelIndex(), 30);
    EXPECT_EQ(game.user().getLastPlayedLevelIndex(), 29);
    EXPECT_EQ(game.user().getStarsCount(), 50);
    EXPECT_TRUE(game.user().isVortelWindUnlocked());
    EXPECT_TRUE(game.user().isLaserAimUnlocked());
    EXPECT_EQ(game.user().getUserTotalPlayedMinutes(), 10);
    EXPECT_TRUE(game.user().hasShownMatch3ToPopRuleGuide());
    EXPECT_TRUE(game.user().hasShownLaserAimGuide());
    EXPECT_TRUE(game.user().hasShownEndlessModeUnlockMessage());
    EXPECT_TRUE(game.user().isSalesPromotionEnabled());
    int stars = 0;
    for (int level = 0; level < 30; ++level)
        stars += game.starsOf(level);
    EXPECT_EQ(stars, 50);
    // Level 30 is open but was never passed, so it must have no score record.
    EXPECT_EQ(game.starsOf(30), -1);
}

// A second write changes only what it names: the enciphered values of the first stay readable.
TEST(ProgressWriter, ASecondWriteKeepsTheRest)
{
    TemporaryDirectory data;
    ASSERT_EQ(writeProgress(data.path(), {"--passed", "12", "--stars", "30", "--promotion-enabled"}), "");
    {
        // The inner block destroys the game's managers before the tool writes again, so the two
        // never work on the directory at the same time.
        GameView game(data.path());
        game.user().addNewVortelWind(4);
        game.user().setSoundOff();
    }
    ASSERT_EQ(writeProgress(data.path(), {"--played-minutes", "25"}), "");
    // Progress can also go down. Five levels replace twelve, and with no --stars the total drops
    // from 30 to 5, one for each level.
    ASSERT_EQ(writeProgress(data.path(), {"--passed", "5"}), "");
    GameView game(data.path());
    EXPECT_EQ(game.user().getVortelWindCount(), 4);
    EXPECT_TRUE(game.user().isSoundOff());
    EXPECT_EQ(game.user().getUserTotalPlayedMinutes(), 25);
    EXPECT_EQ(game.user().getLastUnlockedLevelIndex(), 5);
    EXPECT_EQ(game.user().getStarsCount(), 5);
    EXPECT_EQ(game.starsOf(4), 1);
    EXPECT_TRUE(game.user().isSalesPromotionEnabled());
}

// A directory that cannot take the progress is left as it was, without a staging directory.
TEST(ProgressWriter, ADirectoryThatCannotTakeItStaysAsItWas)
{
    TemporaryDirectory data;
    ASSERT_EQ(writeProgress(data.path(), {"--passed", "3", "--stars", "9"}), "");
    // A directory in place of the score database makes the write fail. The settings are read
    // beforehand, and must be the same text after the failure.
    std::filesystem::remove(data.path() + "levels_score.sql");
    std::filesystem::create_directory(data.path() + "levels_score.sql");
    const std::string settings = engine::FileUtils::sharedFileUtils()->getStringFromFile(data.path() + "user_data.json");

    const std::string error = writeProgress(data.path(), {"--passed", "30", "--stars", "50"});
    EXPECT_EQ(error, data.path() + "levels_score.sql is not a file");
    EXPECT_EQ(entriesOf(data.path()),
              (std::vector<std::string>{"CFGStatistic.key", "levels_score.sql", "user_data.json"}));
    EXPECT_EQ(engine::FileUtils::sharedFileUtils()->getStringFromFile(data.path() + "user_data.json"), settings);

    // The unnamed stream closes at the end of the statement, so the file is there when the tool is
    // told to use it as a directory.
    std::ofstream(data.path() + "plain") << "x";
    EXPECT_NE(writeProgress(data.path() + "plain", {"--passed", "1"}), "");
}

// The command line: bad arguments exit with 2 and make nothing, a good one exits with 0.
TEST(ProgressTool, ExitCodesAndNothingMadeOnBadArguments)
{
    TemporaryDirectory data;
    const std::string dir = data.path() + "player";
    // The logs lie beside `dir`, not in it, so that its absence after the bad call can be checked.
    const std::string log = data.path() + "tool.log";
    const std::string out = data.path() + "tool.out";
    const std::string tool = QUILLORA_PROGRESS_BINARY;
    EXPECT_EQ(ChildProcess::run({tool, "--data-dir", dir, "--passed", "30", "--stars", "100"}, out, log, 30.0), 2);
    EXPECT_NE(engine::FileUtils::sharedFileUtils()->getStringFromFile(log).find("usage: quillora-progress"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir));
    // A directory that cannot be made is not bad input: 1.
    EXPECT_EQ(ChildProcess::run({tool, "--data-dir", out + "/x", "--passed", "1"}, out + ".2", log, 30.0), 1);
    EXPECT_EQ(ChildProcess::run({tool, "--data-dir", dir, "--passed", "30", "--stars", "50"}, out, log, 30.0), 0)
        << engine::FileUtils::sharedFileUtils()->getStringFromFile(log);
    EXPECT_TRUE(std::filesystem::exists(dir + "/user_data.json"));
    // Help that was asked for counts as success and goes to the output file, while the usage text
    // after bad arguments was found in the log.
    EXPECT_EQ(ChildProcess::run({tool, "--help"}, out, log, 30.0), 0);
    EXPECT_NE(engine::FileUtils::sharedFileUtils()->getStringFromFile(out).find("--passed N"), std::string::npos);
}
