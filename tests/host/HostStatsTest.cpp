/*
 * Feeds hand-made frames to HostStats and checks the text it reports: totals, figures per scene,
 * scene changes and peak memory. The larger tests record a duration in seconds, a draw call count
 * and a scene name per frame, then search the one report string for the expected phrases. Fade and
 * hand-over frames count in the totals, and their times go to the scene change they sit in. Frames
 * are numbered from 0.
 */
#include "host/HostStats.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

// Each scene's own figures, and a change's worst frame taken over its fades and hand-over.
TEST(HostStats, ReportsEachSceneAndEachChange)
{
    HostStats stats;
    struct Step {
        double ms;
        unsigned calls;
        const char* scene;
    };
    // Sorted, the ten times are 1, 2, 2, 3, 4, 5, 6, 7, 8 and 90 ms, so the expected median of 5
    // is the upper of the two middle values. The draw calls add up to 98, hence 9.8 per frame.
    const Step steps[] = {
        {2, 10, "MenuLayer"},
        {4, 10, "MenuLayer"},
        {6, 10, "MenuLayer"},
        {5, 3, "TransitionFade"},
        {90, 1, "GameTransitionScene"},
        {8, 3, "TransitionFade"},
        {3, 20, "MapLayer"},
        {1, 20, "MapLayer"},
        // The same scene again after a hand-over is a change too.
        {7, 1, "GameTransitionScene"},
        {2, 20, "MapLayer"},
    };
    for (const Step& s : steps)
        stats.record(s.ms / 1000.0, s.calls, s.scene);
    // The start time is in seconds (0.25 gives 250 ms) and the memory in KiB (2048 gives 2.0 MB).
    const std::string report = stats.report(0.25, 2048);
    EXPECT_TRUE(contains(report, "first frame drawn at 250 ms after process start\n")) << report;
    EXPECT_TRUE(
        contains(report, "frames 10, median 5.000 ms, p99 90.000 ms, worst 90.000 ms, draw calls per frame 9.8\n"))
        << report;
    EXPECT_TRUE(
        contains(report, "scene MenuLayer: frames 3, median 4.000 ms, worst 6.000 ms, draw calls per frame 10.0\n"))
        << report;
    EXPECT_TRUE(
        contains(report, "scene MapLayer: frames 3, median 2.000 ms, worst 3.000 ms, draw calls per frame 20.0\n"))
        << report;
    // Frames 3 to 5 are fade, hand-over and fade; frame 6 is the first one of MapLayer.
    EXPECT_TRUE(contains(report, "scene change MenuLayer -> MapLayer at frame 6: worst frame 90.000 ms\n")) << report;
    EXPECT_TRUE(contains(report, "scene change MapLayer -> MapLayer at frame 9: worst frame 7.000 ms\n")) << report;
    EXPECT_TRUE(contains(report, "peak resident memory 2.0 MB\n")) << report;
}

// The interstitial's hand-over stays for the ad: a scene of its own, whose frames belong to
// no change.
TEST(HostStats, TheInterstitialHandOverIsASceneOfItsOwn)
{
    HostStats stats;
    const std::pair<double, const char*> steps[] = {
        {2, "VortelGameScene"}, {3, "TransitionFade"},  {4, "InterstitialAdsTransitionScene"},
        {40, "InterstitialAdsTransitionScene"},         {5, "InterstitialAdsTransitionScene"},
        {6, "TransitionFade"},  {2, "GameLevelSelectScene"},
    };
    for (const auto& s : steps)
        stats.record(s.first / 1000.0, 1, s.second);
    const std::string report = stats.report(0.25, 0);
    // The fade took 3 ms, so the 4 ms is the ad scene's own first frame: the arriving frame counts
    // for the change as well as for its scene. The 40 ms frame after it counts for the scene
    // alone.
    EXPECT_TRUE(contains(report, "scene change VortelGameScene -> InterstitialAdsTransitionScene at frame 2: worst "
                                 "frame 4.000 ms\n"))
        << report;
    EXPECT_TRUE(contains(report, "scene change InterstitialAdsTransitionScene -> GameLevelSelectScene at frame 6: "
                                 "worst frame 6.000 ms\n"))
        << report;
    EXPECT_TRUE(contains(report, "scene InterstitialAdsTransitionScene: frames 3, median 5.000 ms, worst 40.000 ms"))
        << report;
}

TEST(HostStats, NothingRecordedReportsNothing)
{
    // The start time and memory passed in do not produce a report by themselves.
    EXPECT_EQ(HostStats().report(0.1, 100), "");
}

TEST(HostStats, PeakResidentMemoryIsRead)
{
    EXPECT_GT(HostStats::peakResidentKiB(), 0);
}
