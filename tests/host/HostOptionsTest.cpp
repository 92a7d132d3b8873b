/*
 * Passes command lines through HostOptions::parse and checks both outcomes: the fields it fills in
 * and the text it gives when it refuses. The tests call a local helper that supplies the program
 * name, so they list only the flags. Each test, and each row of the refusal table, starts with its
 * own options and error string, so nothing set by one parse can hide in the next. Refusals are
 * matched on a part of the message, which leaves the rest of the wording free to change.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
bool parse(std::vector<const char*> args, HostOptions* options, std::string* error)
{
    // Stands in for argv[0], so an empty list still gives an argc of 1. No null pointer follows
    // the last argument, so argc is the only bound parse has here.
    args.insert(args.begin(), "quillora");
    return options->parse(static_cast<int>(args.size()), args.data(), error);
}
} // namespace

TEST(HostOptions, DefaultsArePortraitAt160Dpi)
{
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, &options, &error));
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
    EXPECT_EQ(options.dpi, 160);
    EXPECT_FALSE(options.fullscreen);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.fixedDt);
    EXPECT_TRUE(options.java);
    // Zero stands for no frame limit given: the flag itself cannot set it, since "--frames 0" is
    // refused below.
    EXPECT_EQ(options.frames, 0);
}

TEST(HostOptions, EveryFlagLandsInItsField)
{
    HostOptions options;
    std::string error;
    // The values differ from the defaults, so a flag that is accepted but ignored fails its check.
    // --help stands before the two URLs, which shows that parsing goes on past it.
    ASSERT_TRUE(parse({"--headless",
                       "--frames",
                       "12",
                       "--screenshot",
                       "out.png",
                       "--data-dir",
                       "/tmp/d",
                       "--width",
                       "320",
                       "--height",
                       "480",
                       "--fullscreen",
                       "--dpi",
                       "320",
                       "--no-java",
                       "--stats",
                       "--paced",
                       "--help",
                       "--league-url",
                       "http://127.0.0.1:9/",
                       "--social-graph-url",
                       "http://127.0.0.1:8/"},
                      &options, &error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.width, 320);
    EXPECT_EQ(options.height, 480);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_EQ(options.dpi, 320);
    EXPECT_FALSE(options.java);
    EXPECT_TRUE(options.stats);
    EXPECT_TRUE(options.paced);
    EXPECT_TRUE(options.help);
    // Nothing in the list asks for fixed steps, not even --paced; in the next test a script turns
    // them on.
    EXPECT_FALSE(options.fixedDt);
    EXPECT_EQ(options.leagueUrl, "http://127.0.0.1:9/");
    EXPECT_EQ(options.socialGraphUrl, "http://127.0.0.1:8/");
}

TEST(HostOptions, AScriptImpliesFixedSteps)
{
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--script", "demo.txt"}, &options, &error));
    EXPECT_EQ(options.script, "demo.txt");
    EXPECT_TRUE(options.fixedDt);
}

TEST(HostOptions, MalformedArgumentsAreRefusedWithTheFlagNamed)
{
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // The number rows cover a missing value, zero, a sign, trailing letters, an empty string and
    // 10^20, which does not fit in 64 bits. An empty --script counts as a missing one. --headless
    // takes no value, so the "extra" after it is judged as an argument of its own.
    const Case cases[] = {
        {{"--frames"}, "--frames wants"},
        {{"--frames", "0"}, "--frames wants"},
        {{"--frames", "-3"}, "--frames wants"},
        {{"--frames", "12x"}, "--frames wants"},
        {{"--frames", "99999999999999999999"}, "--frames wants"},
        {{"--width", "0"}, "--width wants"},
        {{"--width", "16385"}, "--width wants"},
        {{"--height", "tall"}, "--height wants"},
        {{"--dpi", ""}, "--dpi wants"},
        {{"--dpi", "10001"}, "--dpi wants"},
        {{"--script"}, "--script needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--size", "540x960"}, "unknown argument --size"},
        {{"--headless", "extra"}, "unknown argument extra"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.args, &options, &error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << c.args[0] << ": " << error;
    }
}
