#include "engine/render/Image.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {
// Runs the real host headless; its exit code, -1 when it could not run. stderr goes to `log`.
int runHost(std::vector<std::string> args, const std::string& log)
{
    args.insert(args.begin(), {QUILLORA_HOST_BINARY, "--headless", "--no-java"});
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class HostSmoke : public ::testing::Test {
protected:
    TemporaryDirectory dir_;

    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir_.path() + name) << text;
        return dir_.path() + name;
    }
};
} // namespace

// A click on the demo sends its disc there and tints it; the replay ends the same each time.
TEST_F(HostSmoke, AScriptedClickMovesTheDiscAndReplaysToTheSameFrame)
{
    std::string script = write("click.txt", "# click low on the left, away from the ring\n"
                                            "10 down 100 200\n"
                                            "12 up 100 200\n"
                                            "1s end\n");
    std::string log = dir_.path() + "host.log";
    std::string first = dir_.path() + "first.png";
    std::string second = dir_.path() + "second.png";
    ASSERT_EQ(runHost({"--script", script, "--screenshot", first, "--data-dir", dir_.path()}, log), 0)
        << readFile(log);
    ASSERT_EQ(runHost({"--script", script, "--screenshot", second, "--data-dir", dir_.path()}, log), 0)
        << readFile(log);
    EXPECT_EQ(readFile(first), readFile(second));

    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(first));
    ASSERT_EQ(image.getWidth(), 540);
    ASSERT_EQ(image.getHeight(), 960);
    // (100, 200) in points, y up, is row 760 from the top. The first click tints the disc
    // (242, 201, 76); the background stays dark.
    const unsigned char* pixel = &image.getData()[(760u * 540u + 100u) * 4u];
    EXPECT_NEAR(pixel[0], 242, 3);
    EXPECT_NEAR(pixel[1], 201, 3);
    EXPECT_NEAR(pixel[2], 76, 3);
}

TEST_F(HostSmoke, AMalformedScriptStopsTheHostWithTheLine)
{
    std::string script = write("bad.txt", "10 down 100 200\n12 jump 100 200\n");
    std::string log = dir_.path() + "host.log";
    EXPECT_EQ(runHost({"--script", script}, log), 2);
    EXPECT_NE(readFile(log).find(script + ": line 2: unknown event \"jump\""), std::string::npos) << readFile(log);
}
