/*
 * Feeds script text to HostScript, first through parse and then through load, and checks the
 * events, the end frame and the error text that come out. Times are written as whole frames or as
 * seconds with an "s", and both end up as frame numbers at 60 to the second. Events keep the order
 * of their lines, and the end line becomes endFrame() instead of an event. A refused script leaves
 * no events behind, and load puts the file's path in front of whatever went wrong.
 */
#include "host/HostScript.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
using Kind = HostScript::Kind;
}

TEST(HostScript, ReadsFramesSecondsEventsAndComments)
{
    HostScript script;
    std::string error;
    // One text mixes what the reader has to put up with: a comment line, an empty line, runs of
    // spaces, a tab, a comment after an event, a negative coordinate and an exponent.
    ASSERT_TRUE(script.parse("# a click, a drag and the lifecycle\n"
                             "\n"
                             "10 down 100 200\n"
                             "10   move\t110.5 -20   # off the bottom\n"
                             "0.25s up 120 1e3\n"
                             "15 back\n"
                             "16 focus-lost\n"
                             "17 focus-gained\n"
                             "18 background\n"
                             "1.2s foreground\n"
                             "2s end\n",
                             &error))
        << error;
    struct Expected {
        int frame;
        Kind kind;
        float x;
        float y;
    };
    // Seconds turn into frames: 0.25 s x 60 = 15, the same frame as the "15 back" line after it,
    // and 1.2 s x 60 = 72. Events without a point have zeros for x and y.
    const Expected expected[] = {
        {10, Kind::Down, 100, 200},   {10, Kind::Move, 110.5f, -20}, {15, Kind::Up, 120, 1000},
        {15, Kind::Back, 0, 0},       {16, Kind::FocusLost, 0, 0},   {17, Kind::FocusGained, 0, 0},
        {18, Kind::Background, 0, 0}, {72, Kind::Foreground, 0, 0},
    };
    // Must stop the test on a mismatch, because the loop indexes both lists up to the expected
    // size.
    ASSERT_EQ(script.events().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const HostScript::Event& event = script.events()[i];
        EXPECT_EQ(event.frame, expected[i].frame) << i;
        EXPECT_EQ(event.kind, expected[i].kind) << i;
        EXPECT_FLOAT_EQ(event.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(event.y, expected[i].y) << i;
    }
    // 2 s x 60 = 120; the end line is missing from the events above.
    EXPECT_EQ(script.endFrame(), 120);
}

// A sleep moves the game's clock without a frame; it is no input, so it carries no point.
TEST(HostScript, ASleepCarriesItsSeconds)
{
    HostScript script;
    std::string error;
    // The second sleep and the touch share frame 30 (0.5 s x 60), and the sleep stays first, as
    // written.
    ASSERT_TRUE(script.parse("0 sleep 61\n0.5s sleep 0.25\n0.5s down 3 4\n1s end\n", &error)) << error;
    ASSERT_EQ(script.events().size(), 3u);
    EXPECT_EQ(script.events()[0].kind, Kind::Sleep);
    EXPECT_EQ(script.events()[0].frame, 0);
    EXPECT_DOUBLE_EQ(script.events()[0].seconds, 61.0);
    EXPECT_EQ(script.events()[1].frame, 30);
    EXPECT_DOUBLE_EQ(script.events()[1].seconds, 0.25);
    EXPECT_EQ(script.events()[2].kind, Kind::Down);
    EXPECT_DOUBLE_EQ(script.events()[2].seconds, 0.0);
}

// An end frame of 0 means no bound, which is unambiguous because "0 end" is refused. The host will
// not run such a script headless unless --frames is given. The last line here also has no newline
// and still counts.
TEST(HostScript, WithoutAnEndLineTheRunIsNotBounded)
{
    HostScript script;
    std::string error;
    ASSERT_TRUE(script.parse("0 down 1 1\n1 up 1 1", &error)) << error;
    EXPECT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.endFrame(), 0);
}

TEST(HostScript, MalformedLinesNameTheirLineAndLeaveNothing)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"tap 1 2", "line 1: bad time \"tap\""},
        {"# fine\n5 tap 1 2", "line 2: unknown event \"tap\""},
        {"5", "line 1: an event must follow the time"},
        {"1.5 down 1 2", "line 1: bad time \"1.5\": a frame number is whole; write seconds as 1.5s"},
        {"-1 back", "line 1: bad time \"-1\""},
        {"-0.5s back", "line 1: bad time \"-0.5s\""},
        {"s back", "line 1: bad time \"s\""},
        {"nans back", "line 1: bad time \"nans\""},
        {"1e12 back", "line 1: time \"1e12\" is too far away"},
        {"5 down 1", "line 1: \"down\" needs x and y in points"},
        {"5 move 1 2 3", "line 1: \"move\" needs x and y in points"},
        {"5 up one 2", "line 1: bad point \"one 2\""},
        {"5 up 1 inf", "line 1: bad point \"1 inf\""},
        {"5 up 1 1e9", "line 1: bad point \"1 1e9\""},
        {"5 back now", "line 1: \"back\" takes no coordinates"},
        {"5 focus-lost 1 2", "line 1: \"focus-lost\" takes no coordinates"},
        {"10 back\n5 back", "line 2: frame 5 comes before frame 10 of an earlier line"},
        {"10 back\n0.1s end", "line 2: frame 6 comes before frame 10"},
        {"0 end", "line 1: \"end\" at frame 0 would run no frame"},
        {"5 end now", "line 1: \"end\" takes nothing after it"},
        {"5 end\n6 back", "line 2: nothing may follow the end line"},
        {"5 end\n5 end", "line 2: nothing may follow the end line"},
        {"5 sleep", "line 1: \"sleep\" needs seconds, more than 0 and at most 100000000"},
        {"5 sleep 0", "line 1: \"sleep\" needs seconds"},
        {"5 sleep -3", "line 1: \"sleep\" needs seconds"},
        {"5 sleep 2e8", "line 1: \"sleep\" needs seconds"},
        {"5 sleep 60s", "line 1: \"sleep\" needs seconds"},
        {"5 sleep 1 2", "line 1: \"sleep\" needs seconds"},
    };
    for (const Case& c : cases) {
        HostScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
        // Some rows fail only on their second line: the "10 back" already read must be dropped,
        // and the end frame 5 of "5 end" must go back to 0.
        EXPECT_TRUE(script.events().empty()) << c.text;
        EXPECT_EQ(script.endFrame(), 0) << c.text;
    }
}

// One script object and one error string go through every load, so each failure has to replace the
// earlier text instead of adding to it; the messages are compared whole.
TEST(HostScript, LoadNamesTheFile)
{
    TemporaryDirectory dir;
    std::string path = dir.path() + "demo.txt";
    std::ofstream(path) << "3 down 10 10\n4 hop\n";
    HostScript script;
    std::string error;
    EXPECT_FALSE(script.load(path, &error));
    EXPECT_EQ(error, path + ": line 2: unknown event \"hop\"");
    EXPECT_FALSE(script.load(dir.path() + "missing.txt", &error));
    EXPECT_EQ(error, dir.path() + "missing.txt: cannot open the script");
    // A directory gets its own reason, since on Linux opening one for reading can succeed and only
    // the read fails.
    EXPECT_FALSE(script.load(dir.path(), &error));
    EXPECT_EQ(error, dir.path() + ": cannot open the script: it is a directory");
    std::ofstream(path) << "3 down 10 10\n4 up 10 10\n";
    ASSERT_TRUE(script.load(path, &error)) << error;
    // Exactly two: the valid first line of the earlier failed load has not been kept.
    EXPECT_EQ(script.events().size(), 2u);
}

// Only a regular file of bounded size is read: a device or a pipe could feed the reader for
// ever, and a pipe with no writer would stop the open.
TEST(HostScript, LoadRefusesWhatIsNotABoundedRegularFile)
{
    TemporaryDirectory dir;
    const std::string fifo = dir.path() + "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Sparse: the size is what counts, not what is written.
    const std::string atLimit = dir.path() + "limit.txt";
    const std::string overLimit = dir.path() + "over.txt";
    std::ofstream(atLimit) << "1 end\n";
    std::ofstream(overLimit) << "1 end\n";
    // Growing a file this way fills it with zero bytes. The two sizes lie on either side of the
    // bound, one byte apart.
    std::filesystem::resize_file(atLimit, HostScript::kMaxFileBytes);
    std::filesystem::resize_file(overLimit, HostScript::kMaxFileBytes + 1);
    struct Case {
        std::string path;
        std::string reason;
    };
    // The kind of file decides, not what it would yield: /dev/null would read as empty at once,
    // yet it is refused like the endless /dev/zero.
    const Case cases[] = {
        {"/dev/zero", "it is not a regular file"},
        {"/dev/null", "it is not a regular file"},
        {fifo, "it is not a regular file"},
        {overLimit, "it is larger than 16 MB"},
    };
    for (const Case& c : cases) {
        HostScript script;
        std::string error;
        EXPECT_FALSE(script.load(c.path, &error)) << c.path;
        EXPECT_EQ(error, c.path + ": cannot open the script: " + c.reason);
        EXPECT_TRUE(script.events().empty());
    }
    // The bound itself is read: the zeros after the first line are not an event.
    HostScript script;
    std::string error;
    EXPECT_FALSE(script.load(atLimit, &error));
    // Position 0 means the message begins with the path and a line number, so the file was opened
    // and its text was rejected. A refusal over size would say "cannot open the script" there
    // instead.
    EXPECT_EQ(error.find(atLimit + ": line "), 0u) << error;
}
