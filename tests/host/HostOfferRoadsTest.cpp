#include "HostRun.h"

#include "engine/render/Image.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
using hostrun::count;
using hostrun::readFile;

// The roads of ads and offers a player takes, played by the real host with the Java side and
// its test ad network (--test-ads): every ad notice comes through JNI as a device's ad layer
// sends it. The window is 540 x 960 points, y up.
class HostOfferRoads : public ::testing::Test {
protected:
    TemporaryDirectory dir_;
    TemporaryDirectory data_;

    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir_.path() + name) << text;
        return dir_.path() + name;
    }

    // The player's progress, as quillora-progress writes it into the data directory.
    void prepare(std::vector<std::string> flags)
    {
        flags.insert(flags.begin(), {QUILLORA_PROGRESS_BINARY, "--data-dir", data_.path()});
        const std::string log = dir_.path() + "progress.log";
        ASSERT_EQ(ChildProcess::run(flags, "", log, hostrun::kTimeLimitSeconds), 0) << readFile(log);
    }

    // Plays `script` from the launch with the Java side and --stats, and the test ads unless
    // `testAds` is false, keeping the last frame in `screenshot` when one is named; what --stats
    // printed.
    std::string play(const std::string& script, bool testAds = true, const std::string& screenshot = std::string())
    {
        const std::string log = dir_.path() + "host.log";
        const std::string out = dir_.path() + "host.out";
        std::vector<std::string> args = {"--stats", "--script", write("road.txt", script), "--data-dir", data_.path()};
        if (testAds)
            args.push_back("--test-ads");
        if (!screenshot.empty())
            args.insert(args.end(), {"--screenshot", screenshot});
        EXPECT_EQ(hostrun::run(args, log, true, out), 0) << readFile(log);
        return readFile(out);
    }

    // The scene changes --stats reports, in order, as "From -> To".
    static std::vector<std::string> sceneChanges(const std::string& stats)
    {
        std::vector<std::string> changes;
        std::istringstream lines(stats);
        const std::string mark = "scene change ";
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(mark, 0) == 0)
                changes.push_back(line.substr(mark.size(), line.find(" at frame") - mark.size()));
        return changes;
    }

    // The frames --stats counted for `scene`; -1 when it never ran.
    static int framesOf(const std::string& stats, const std::string& scene)
    {
        const std::string mark = "scene " + scene + ": frames ";
        const size_t at = stats.find(mark);
        return at == std::string::npos ? -1 : std::atoi(stats.c_str() + at + mark.size());
    }
};

// Launch, Classic, level 1 on the map, then the config button and back to the map.
const char kIntoLevelOne[] = "2.5s down 270 360\n"
                             "2.6s up 270 360\n"
                             "5s down 80 108\n"
                             "5.1s up 80 108\n";
const char kBackToTheMap[] = "9s down 40 158\n"
                             "9.1s up 40 158\n"
                             "10s down 40 425\n"
                             "10.1s up 40 425\n";

} // namespace

// A player with ten minutes played leaves a level for the map a minute after the start: the
// interstitial is ready, the hand-over scene waits under it and, on the ad's hidden notice,
// goes on to the map once, with no touch.
TEST_F(HostOfferRoads, LeavingALevelShowsTheInterstitialAndGoesOnToTheMapOnce)
{
    prepare({"--played-minutes", "10"});
    const std::string stats = play(std::string("0 sleep 61\n") + kIntoLevelOne + kBackToTheMap + "18s end\n");
    const std::vector<std::string> expected = {
        "LaunchUpScene -> MainMenuScene", "MainMenuScene -> GameLevelSelectScene",
        "GameLevelSelectScene -> VortelGameScene", "VortelGameScene -> InterstitialAdsTransitionScene",
        "InterstitialAdsTransitionScene -> GameLevelSelectScene"};
    EXPECT_EQ(sceneChanges(stats), expected) << stats;
    // The hand-over (a scene of its own to --stats) stayed while the ad came up (2.5 s) and for
    // its three seconds.
    EXPECT_GE(framesOf(stats, "InterstitialAdsTransitionScene"), 320) << stats;
    const std::string analytics = readFile(data_.path() + "analytics.log");
    EXPECT_EQ(count(analytics, "\"Interstitial_Viewed\""), 1) << analytics;
    const std::string settings = readFile(data_.path() + "user_data.json");
    EXPECT_NE(settings.find("\"CFGInterstitialPresentCount\": 1"), std::string::npos) << settings;
}

// The interstitial comes up late: the hand-over shows its continue button first. Once the ad is
// up its stand-in covers the window, and a tap under it reaches nothing: a player who went on
// by the button to the map cannot start a level through the ad.
TEST_F(HostOfferRoads, TheContinueButtonShowsFirstThenTheTestAdsStandInCoversTheWindow)
{
    const auto pixel = [](const engine::Image& image, int x, int yFromTop) {
        const unsigned char* p = image.getData().data() + 4 * (yFromTop * image.getWidth() + x);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::string road = std::string("0 sleep 61\n") + kIntoLevelOne + kBackToTheMap;
    prepare({"--played-minutes", "10"});
    const TemporaryDirectory fresh;
    std::filesystem::copy(data_.path(), fresh.path(), std::filesystem::copy_options::recursive);

    // The hand-over began at 10.65 s: its button shows at 12.65 s, the ad at 13.15 s.
    const std::string button = dir_.path() + "button.png";
    play(road + "12.9s end\n", true, button);
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(button));
    const std::vector<int> blue = pixel(shot, 212, 490);
    EXPECT_GT(blue[2], blue[0] + 60) << "the continue button, left of its arrow";

    std::filesystem::remove_all(data_.path());
    std::filesystem::copy(fresh.path(), data_.path(), std::filesystem::copy_options::recursive);
    const std::string covered = dir_.path() + "covered.png";
    const std::string stats = play(road + "12.9s down 270 480\n12.95s up 270 480\n"
                                          "14.5s down 80 108\n14.55s up 80 108\n16s end\n",
                                   true, covered);
    ASSERT_TRUE(shot.initWithImageFile(covered));
    const std::vector<int> panel = pixel(shot, 60, 480);
    EXPECT_GT(panel[0], 200);
    EXPECT_LT(panel[2], 80) << "the stand-in's orange card";
    const std::vector<int> edge = pixel(shot, 5, 5);
    EXPECT_LT(edge[0] + edge[1] + edge[2], 120) << "a dark border";
    const std::vector<std::string> expected = {
        "LaunchUpScene -> MainMenuScene", "MainMenuScene -> GameLevelSelectScene",
        "GameLevelSelectScene -> VortelGameScene", "VortelGameScene -> InterstitialAdsTransitionScene",
        "InterstitialAdsTransitionScene -> GameLevelSelectScene"};
    EXPECT_EQ(sceneChanges(stats), expected) << stats;
}

// A player who has unlocked laser aim starts level 9: the video offer comes up at the level's
// start. Watch is tapped, and tapped again while the video plays; the video's reward and
// closed notices pay the free laser aim once.
TEST_F(HostOfferRoads, TheLevelStartVideoOfferPaysItsRewardOnce)
{
    prepare({"--passed", "8", "--stars", "23", "--guides-seen"});
    // Classic leads to the daily wheel first; its back button to the map; level 9 there.
    const std::string stats = play("2.5s down 270 360\n"
                                   "2.6s up 270 360\n"
                                   "5s down 40 930\n"
                                   "5.1s up 40 930\n"
                                   "7s down 80 583\n"
                                   "7.1s up 80 583\n"
                                   "12s down 270 320\n"
                                   "12.1s up 270 320\n"
                                   "13s down 270 320\n"
                                   "13.1s up 270 320\n"
                                   "15s end\n");
    const std::vector<std::string> expected = {"LaunchUpScene -> MainMenuScene", "MainMenuScene -> FortuneWheelScene",
                                               "FortuneWheelScene -> GameLevelSelectScene",
                                               "GameLevelSelectScene -> VortelGameScene"};
    EXPECT_EQ(sceneChanges(stats), expected) << stats;
    const std::string analytics = readFile(data_.path() + "analytics.log");
    EXPECT_EQ(count(analytics, "\"PowerUpWithVideoAdsDialogShowUp\",\"parameters\":{\"Source\":\"LevelStart\"}"), 1)
        << analytics;
    EXPECT_EQ(count(analytics, "\"PowerUpWithVideoAdsDialogButtonClick\""), 2) << analytics;
    EXPECT_EQ(count(analytics, "\"PowerUpWithVideoAdsDialogVideoPlayed\""), 1) << analytics;
    // The reward: today's laser aim is used.
    const std::string settings = readFile(data_.path() + "user_data.json");
    EXPECT_NE(settings.find("\"CFGUseTargetDate\""), std::string::npos) << settings;
}

// No ad here, but the same road of offers: once laser aim is unlocked the map shows the
// starter-pack button; the offer it opens is bought (its button tapped twice), its icons fly
// to the counter, and the player is back on the map.
TEST_F(HostOfferRoads, TheStarterPackFromTheMapIsBoughtOnceAndLeadsBackToTheMap)
{
    prepare({"--passed", "8", "--stars", "23", "--guides-seen"});
    // Without test ads no video is ready, so Classic leads straight to the map.
    const std::string stats = play("2.5s down 270 360\n"
                                   "2.6s up 270 360\n"
                                   "5s down 155 898\n"
                                   "5.1s up 155 898\n"
                                   "7s down 383 323\n"
                                   "7.1s up 383 323\n"
                                   "7.5s down 383 323\n"
                                   "7.6s up 383 323\n"
                                   "10.5s end\n",
                                   false);
    const std::vector<std::string> expected = {
        "LaunchUpScene -> MainMenuScene", "MainMenuScene -> GameLevelSelectScene",
        "GameLevelSelectScene -> SalesPromotionScene", "SalesPromotionScene -> GameLevelSelectScene"};
    EXPECT_EQ(sceneChanges(stats), expected) << stats;
    const std::string analytics = readFile(data_.path() + "analytics.log");
    EXPECT_EQ(count(analytics, "\"StarterpackPurchaseSuccess\""), 1) << analytics;
    // Five laser aims and two more for free, once.
    EXPECT_EQ(count(analytics, "\"GetPowerUp\",\"parameters\":{\"Source\":\"Purchase\""), 7) << analytics;
    const std::string settings = readFile(data_.path() + "user_data.json");
    EXPECT_NE(settings.find("\"CFGHasPurchasedStarterPackage\": 1"), std::string::npos) << settings;
}
