#include "engine/render/Image.h"

#include "HostRun.h"

#include "support/ChildProcess.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// The league by clicks: the real host with its Java side against the fake league server of
// tests/fakes, on a free port, over a data directory whose progress quillora-progress wrote.
namespace {

const char kSalt[] = "host-test-salt";

using hostrun::readFile;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The fake league server started as by hand: it prints the game's flags, then each request,
// each submitted score and each award it answers.
class FakeLeague {
public:
    // False when it did not say its address within the bound. Each start prints to files of its
    // own, so a second server is never read for the first one's address.
    bool start(const std::string& dir, const std::vector<std::string>& flags)
    {
        ++starts_;
        out_ = dir + "league" + std::to_string(starts_) + ".out";
        err_ = dir + "league" + std::to_string(starts_) + ".err";
        std::vector<std::string> args = {
            QUILLORA_JAVA, "-cp", QUILLORA_TEST_DOUBLES_JAR, "net.tessivane.testing.FakeLeagueServer", "--port", "0",
            "--salt",      kSalt};
        args.insert(args.end(), flags.begin(), flags.end());
        if (!server_.start(args, out_, err_) || !waitFor("--social-graph-url ", 30.0))
            return false;
        const std::string said = output();
        const std::string flag = "--league-url ";
        const size_t from = said.find(flag) + flag.size();
        url_ = said.substr(from, said.find(' ', from) - from);
        return true;
    }
    void stop() { server_.stop(); }
    std::string output() const { return readFile(out_); }
    std::string errors() const { return readFile(err_); }
    // Polls what the server printed until it holds `text`, for at most `seconds`.
    bool waitFor(const std::string& text, double seconds) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!contains(output(), text)) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    const std::string& url() const { return url_; }

private:
    ChildProcess server_;
    int starts_ = 0;
    std::string out_;
    std::string err_;
    std::string url_;
};

// A screenshot's pixel, x from the left and y from the top.
struct Rgb {
    int r, g, b;
};

Rgb pixelAt(const engine::Image& image, int x, int y)
{
    const unsigned char* p = image.getData().data() + 4 * (y * image.getWidth() + x);
    return {p[0], p[1], p[2]};
}

// How many pixels of the box (left, top, width, height) pass `test`.
template <typename Test>
int countPixels(const engine::Image& image, int left, int top, int width, int height, Test test)
{
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            count += test(pixelAt(image, x, y)) ? 1 : 0;
    return count;
}

class HostLeague : public ::testing::Test {
protected:
    TemporaryDirectory dir_;
    const std::string data_ = dir_.path() + "data/";
    FakeLeague league_;

    // The progress of a player for whom endless mode is unlocked, its announcement and the
    // guides already seen.
    void prepareProgress()
    {
        const std::string log = dir_.path() + "progress.log";
        ASSERT_EQ(ChildProcess::run({QUILLORA_PROGRESS_BINARY, "--data-dir", data_, "--passed", "30", "--stars", "50",
                                     "--guides-seen", "--endless-announced"},
                                    "", log, 30.0),
                  0)
            << readFile(log);
    }
    void startLeague(const std::vector<std::string>& flags)
    {
        ASSERT_TRUE(league_.start(dir_.path(), flags)) << league_.errors();
    }
    // One scripted run of the host against the league; its last frame, decoded, in `shot`.
    void play(const std::string& name, const std::string& script, engine::Image& shot,
              const std::vector<std::string>& flags = {})
    {
        const std::string scriptFile = dir_.path() + name + ".txt";
        std::ofstream(scriptFile) << script;
        const std::string png = dir_.path() + name + ".png";
        const std::string log = dir_.path() + name + ".log";
        std::vector<std::string> args = {QUILLORA_HOST_BINARY, "--headless", "--data-dir",   data_,
                                         "--script",           scriptFile,   "--screenshot", png};
        if (!league_.url().empty())
            args.insert(args.end(), {"--league-url", league_.url(), "--social-graph-url", league_.url()});
        args.insert(args.end(), flags.begin(), flags.end());
        ASSERT_EQ(ChildProcess::run(args, "", log, hostrun::kTimeLimitSeconds,
                                    {std::string("QUILLORA_LEAGUE_SALT=") + kSalt}),
                  0)
            << readFile(log);
        const bool java = std::find(flags.begin(), flags.end(), "--no-java") == flags.end();
        ASSERT_EQ(contains(readFile(log), "Java side running"), java) << readFile(log);
        ASSERT_TRUE(shot.initWithImageFile(png));
        ASSERT_EQ(shot.getWidth(), 540);
    }
    std::string analytics() const { return readFile(data_ + "analytics.log"); }
};

// The window is 540 x 960 points; scripts give y upward, pictures are read from the top.
// Main menu, Endless: the leaderboard dialog.
const std::string kToLeaderboard = "2.5s down 270 210\n2.6s up 270 210\n";
// Its Play, and with seed 3 an endless game whose first round (rings of one colour each) these
// nine shots clear.
const std::string kWinFirstRound = kToLeaderboard + "4.5s down 432 48\n4.6s up 432 48\n"
                                                    "8s down 130 576\n8.1s up 130 576\n"
                                                    "9.5s down 410 576\n9.6s up 410 576\n"
                                                    "11s down 370 576\n11.1s up 370 576\n"
                                                    "12.5s down 170 576\n12.6s up 170 576\n"
                                                    "14s down 250 576\n14.1s up 250 576\n"
                                                    "15.5s down 130 576\n15.6s up 130 576\n"
                                                    "17s down 330 576\n17.1s up 330 576\n"
                                                    "18.5s down 290 576\n18.6s up 290 576\n"
                                                    "20s down 250 576\n20.1s up 250 576\n";

bool isGold(Rgb p)
{
    return p.r > 200 && p.g > 150 && p.b < 120;
}

// The leaderboard as the fake league fills it: the gold medal of the first row, the green
// countdown and player count in the title block.
void expectFilledLeaderboard(const engine::Image& shot)
{
    EXPECT_TRUE(isGold(pixelAt(shot, 48, 195))) << "no first row";
    const int green = countPixels(shot, 190, 44, 140, 32, [](Rgb p) { return p.g > 180 && p.r < 150 && p.b < 120; });
    EXPECT_GT(green, 40) << "no countdown";
}

} // namespace

// What quillora-progress writes, the game reads with and without its Java side (which keeps
// the cipher key in the same file): the main menu announces the unlocked endless mode.
TEST_F(HostLeague, BothSidesReadThePreparedProgress)
{
    const std::string log = dir_.path() + "progress.log";
    for (const std::vector<std::string>& flags : {std::vector<std::string>{"--no-java"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(flags.empty() ? "with Java" : "without Java");
        std::filesystem::remove_all(data_);
        ASSERT_EQ(ChildProcess::run({QUILLORA_PROGRESS_BINARY, "--data-dir", data_, "--passed", "30", "--stars", "50"},
                                    "", log, 30.0),
                  0)
            << readFile(log);
        engine::Image shot;
        ASSERT_NO_FATAL_FAILURE(play("menu", "4s end\n", shot, flags));
        const Rgb bar = pixelAt(shot, 270, 12);
        EXPECT_TRUE(bar.r > 75 && bar.g < 100 && bar.b < 190) << bar.r << " " << bar.g << " " << bar.b;
    }
}

// Endless by clicks: the leaderboard, Play, a first round won by scripted shots, the config
// menu's back button and Yes to quit in the second round, the game end's Leaderboard button;
// the dialog shows the submitted score first, as the player's own row.
TEST_F(HostLeague, EndlessByClicksToTheGameEndAndItsLeaderboard)
{
    ASSERT_NO_FATAL_FAILURE(prepareProgress());
    ASSERT_NO_FATAL_FAILURE(startLeague({}));
    engine::Image board;
    ASSERT_NO_FATAL_FAILURE(
        play("road",
             kWinFirstRound + "31s down 40 160\n31.1s up 40 160\n32s down 40 360\n32.1s up 40 360\n"
                              "34s down 370 277\n34.1s up 370 277\n37s down 270 293\n37.1s up 270 293\n42s end\n",
             board, {"--seed", "3"}));
    const std::string said = league_.output();
    EXPECT_EQ(hostrun::count(said, " submitted "), 1) << said;
    EXPECT_TRUE(contains(said, " submitted 960659, best 960659")) << said;
    const std::string events = analytics();
    for (const char* event : {"\"ClickLeaderboardPlayButton\"", "\"ClickGameEndLeaderboardButton\""})
        EXPECT_TRUE(contains(events, event)) << event << " in " << events;
    // The game's end: one round won, its score in the analytics' band of a million.
    EXPECT_TRUE(contains(events, "\"event\":\"EndlessFail\",\"parameters\":{\"moon\":\"3\",\"round\":\"1\","))
        << events;
    EXPECT_TRUE(contains(events, "\"score\":\"1000000\"")) << events;
    expectFilledLeaderboard(board);
    // The first row is the player's own: it alone is highlighted.
    EXPECT_TRUE(isGold(pixelAt(board, 490, 200))) << "the first row is not the player's";
    EXPECT_FALSE(isGold(pixelAt(board, 490, 280))) << "the second row is highlighted";
}

// A league played, then the next one with an award for it: the award dialog offers it,
// Collect grants it once, and the next launch offers nothing.
TEST_F(HostLeague, AnAwardIsCollectedOnce)
{
    ASSERT_NO_FATAL_FAILURE(prepareProgress());
    ASSERT_NO_FATAL_FAILURE(startLeague({"--league", "1"}));
    engine::Image shot;
    ASSERT_NO_FATAL_FAILURE(play("league1", kToLeaderboard + "6s end\n", shot));
    expectFilledLeaderboard(shot);
    ASSERT_TRUE(league_.waitFor("GET /league/rank", 10.0)) << league_.output();
    league_.stop();

    ASSERT_NO_FATAL_FAILURE(startLeague({"--league", "2", "--award"}));
    // The award dialog shows once the rank has come; its Collect is at (270, 293).
    ASSERT_NO_FATAL_FAILURE(play("collect", kToLeaderboard + "6s down 270 293\n6.1s up 270 293\n9s end\n", shot));
    EXPECT_EQ(hostrun::count(league_.output(), "award for league 1"), 1) << league_.output();
    const std::string granted = "\"event\":\"GetPowerUp\",\"parameters\":{\"Source\":\"EndlessMode\"";
    EXPECT_EQ(hostrun::count(analytics(), granted), 3) << analytics();
    const auto isTable = [](Rgb p) { return p.r > 200 && p.b > 140; };
    EXPECT_TRUE(isTable(pixelAt(shot, 300, 540))) << "the award dialog stayed";

    ASSERT_NO_FATAL_FAILURE(play("again", kToLeaderboard + "8s end\n", shot));
    EXPECT_EQ(hostrun::count(league_.output(), "award for league"), 1) << league_.output();
    EXPECT_EQ(hostrun::count(analytics(), granted), 3) << analytics();
    EXPECT_TRUE(isTable(pixelAt(shot, 300, 540))) << "an award dialog again";
    expectFilledLeaderboard(shot);
}
