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

// Every kind of scripted event reaches the game through its natives, at the window size the
// flags ask for, and the replay ends on the same frame each time.
TEST_F(HostSmoke, AScriptReplaysToTheSameFrame)
{
    std::string script = write("all.txt", "# a drag, the back key and the lifecycle\n"
                                          "10 down 100 200\n"
                                          "11 move 120 210\n"
                                          "12 up 140 220\n"
                                          "0.5s back\n"
                                          "40 down 50 50\n"
                                          "41 focus-lost\n"
                                          "42 focus-gained\n"
                                          "43 background\n"
                                          "44 foreground\n"
                                          "1s end\n");
    std::string log = dir_.path() + "host.log";
    std::string first = dir_.path() + "first.png";
    std::string second = dir_.path() + "second.png";
    for (const std::string& shot : {first, second}) {
        TemporaryDirectory data;
        ASSERT_EQ(runHost({"--script", script, "--width", "360", "--height", "640", "--dpi", "320", "--screenshot",
                           shot, "--data-dir", data.path()},
                          log),
                  0)
            << readFile(log);
    }
    EXPECT_EQ(readFile(first), readFile(second));
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(first));
    EXPECT_EQ(image.getWidth(), 360);
    EXPECT_EQ(image.getHeight(), 640);
}

TEST_F(HostSmoke, RefusedRunsSayWhyAndExitWithTwo)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    std::string bad = write("bad.txt", "10 down 100 200\n12 jump 100 200\n");
    std::string endless = write("endless.txt", "10 down 100 200\n");
    const Case cases[] = {
        {{"--script", bad}, bad + ": line 2: unknown event \"jump\""},
        {{"--script", dir_.path() + "none.txt"}, dir_.path() + "none.txt: cannot open the script"},
        {{"--script", endless}, "--headless needs --frames N or a script with an end line"},
        {{"--size", "540x960", "--frames", "1"}, "unknown argument --size"},
    };
    std::string log = dir_.path() + "host.log";
    for (const Case& c : cases) {
        EXPECT_EQ(runHost(c.args, log), 2) << c.message;
        EXPECT_NE(readFile(log).find(c.message), std::string::npos) << readFile(log);
    }
}

// Scripted shots into a classic level and into an endless game (whose level order is shuffled):
// the seeded gameplay source and fixed steps make every replay end on the same plate, and the
// shots really changed it.
TEST_F(HostSmoke, ScriptedShotsInALevelEndTheSameEveryTime)
{
    std::string shots = write("shots.txt", "3s down 270 500\n"
                                           "3.1s up 270 500\n"
                                           "5s down 200 520\n"
                                           "5.1s up 200 520\n"
                                           "7s down 330 520\n"
                                           "7.1s up 330 520\n"
                                           "9s end\n");
    std::string idle = write("idle.txt", "9s end\n");
    std::string log = dir_.path() + "host.log";
    const std::vector<std::string> modes[] = {{"--level", "1"}, {"--endless", "--seed", "7"}};
    for (const std::vector<std::string>& mode : modes) {
        auto play = [&](const std::string& script, const std::string& shot) {
            TemporaryDirectory data;
            std::vector<std::string> args = mode;
            args.insert(args.end(), {"--script", script, "--screenshot", shot, "--data-dir", data.path()});
            return runHost(args, log);
        };
        const std::string first = dir_.path() + "first.png", second = dir_.path() + "second.png",
                          untouched = dir_.path() + "untouched.png";
        ASSERT_EQ(play(shots, first), 0) << readFile(log);
        ASSERT_EQ(play(shots, second), 0) << readFile(log);
        ASSERT_EQ(play(idle, untouched), 0) << readFile(log);
        EXPECT_EQ(readFile(first), readFile(second)) << mode[0];
        EXPECT_NE(readFile(first), readFile(untouched)) << mode[0];
    }
}
