#include "HostRun.h"

#include "engine/render/Image.h"

#include "support/ChildProcess.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
using hostrun::readFile;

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
        ASSERT_EQ(hostrun::run({"--script", script, "--width", "360", "--height", "640", "--dpi", "320", "--screenshot",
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
        {{"--script", dir_.path()}, dir_.path() + ": cannot open the script: it is a directory"},
        {{"--script", "/dev/zero"}, "/dev/zero: cannot open the script: it is not a regular file"},
        {{"--script", endless}, "--headless needs --frames N or a script with an end line"},
        {{"--size", "540x960", "--frames", "1"}, "unknown argument --size"},
    };
    std::string log = dir_.path() + "host.log";
    for (const Case& c : cases) {
        EXPECT_EQ(hostrun::run(c.args, log), 2) << c.message;
        EXPECT_NE(readFile(log).find(c.message), std::string::npos) << readFile(log);
    }
}

// A settings file whose one number once crashed every start: the game starts on it and keeps it.
TEST_F(HostSmoke, SettingsWithALongFractionAndATinyExponentStart)
{
    TemporaryDirectory data;
    const std::string settings = data.path() + "user_data.json";
    std::filesystem::copy_file(std::string(QUILLORA_FIXTURES_DIR) + "/settings/long_fraction_tiny_exponent.json",
                               settings);
    std::string log = dir_.path() + "host.log";
    ASSERT_EQ(hostrun::run({"--frames", "30", "--data-dir", data.path()}, log), 0) << readFile(log);
    EXPECT_EQ(readFile(log).find("could not be read"), std::string::npos) << readFile(log);
    EXPECT_FALSE(std::filesystem::exists(settings + ".bad"));
    EXPECT_NE(readFile(settings).find("\"x\""), std::string::npos) << readFile(settings);
}

// Makes `dir` read-only for this process, even for root (whom only the immutable flag stops),
// and writable again when it goes.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(const std::string& dir) : dir_(dir)
    {
        ::chmod(dir_.c_str(), 0500);
        if (::geteuid() == 0)
            immutable_ = setImmutable(true);
    }
    ~ReadOnlyDirectory()
    {
        if (immutable_)
            setImmutable(false);
        ::chmod(dir_.c_str(), 0700);
    }
    bool isReadOnly() const { return ::geteuid() != 0 || immutable_; }

private:
    bool setImmutable(bool on)
    {
        int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return done;
    }

    std::string dir_;
    bool immutable_ = false;
};

// A data directory where the player's settings or scores could not be saved is refused at
// start, before anything is played.
TEST_F(HostSmoke, DataDirectoryWhereNothingCanBeSavedIsRefusedWithOne)
{
    struct Case {
        const char* name;
        const char* inside; // made a directory in the data directory
        bool readOnly;
        bool isFile;
        const char* message;
    };
    const Case cases[] = {
        {"settings file is a directory", "user_data.json", false, false, "\"user_data.json\" there is not a file"},
        {"score file is a directory", "levels_score.sql", false, false, "\"levels_score.sql\" there is not a file"},
        {"read-only", nullptr, true, false, "nothing can be saved there"},
        {"a file", nullptr, false, true, "cannot use the data directory"},
    };
    std::string log = dir_.path() + "host.log";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory data;
        std::string path = data.path();
        if (c.isFile)
            path = write("plain-file", "x");
        if (c.inside != nullptr) {
            ASSERT_TRUE(std::filesystem::create_directory(data.path() + c.inside));
        }
        std::unique_ptr<ReadOnlyDirectory> readOnly;
        if (c.readOnly) {
            readOnly = std::make_unique<ReadOnlyDirectory>(data.path());
            if (!readOnly->isReadOnly())
                continue; // a file system without the immutable flag, run as root
        }
        EXPECT_EQ(hostrun::run({"--frames", "2", "--data-dir", path}, log), 1);
        const std::string said = readFile(log);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_EQ(said.find("[settings]"), std::string::npos) << said;
    }
}

// A crash of the host with its Java VM leaves the VM's crash log in the cache directory, not in
// the current one; while it runs the VM has no attach socket in the system's temporary
// directory (where it is left behind by a crash).
TEST_F(HostSmoke, TheVmsCrashLogGoesIntoTheCacheAndItOpensNoAttachSocket)
{
    const std::string data = dir_.path() + "data/";
    const std::string log = dir_.path() + "host.log";
    // No core file of the crash: the limit is inherited by the host.
    rlimit core{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &core), 0);
    rlimit none = core;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &none), 0);
    ChildProcess host;
    const bool started = host.start({QUILLORA_HOST_BINARY, "--headless", "--frames", "1000000", "--data-dir", data}, "",
                                    log);
    setrlimit(RLIMIT_CORE, &core);
    ASSERT_TRUE(started);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (readFile(log).find("Java side running") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(readFile(log).find("Java side running"), std::string::npos) << readFile(log);
    const std::string pid = std::to_string(host.pid());
    EXPECT_FALSE(std::filesystem::exists("/tmp/.java_pid" + pid));
    ASSERT_EQ(kill(host.pid(), SIGSEGV), 0);
    EXPECT_EQ(host.wait(hostrun::kTimeLimitSeconds), -1) << "ended by the crash";
    const std::string name = "hs_err_pid" + pid + ".log";
    EXPECT_TRUE(std::filesystem::exists(data + "cache/" + name)) << readFile(log);
    EXPECT_FALSE(std::filesystem::exists(name));
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
}

// Scripted shots into a classic level and into an endless game (whose level order is shuffled):
// the seeded gameplay source and fixed steps make every replay end on the same plate, and the
// shots really changed it.
class HostReplay : public HostSmoke, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(HostReplay, ScriptedShotsEndTheSameEveryTime)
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
    auto play = [&](const std::string& script, const std::string& shot) {
        TemporaryDirectory data;
        std::vector<std::string> args = GetParam();
        args.insert(args.end(), {"--script", script, "--screenshot", shot, "--data-dir", data.path()});
        return hostrun::run(args, log);
    };
    const std::string first = dir_.path() + "first.png", second = dir_.path() + "second.png",
                      untouched = dir_.path() + "untouched.png";
    ASSERT_EQ(play(shots, first), 0) << readFile(log);
    ASSERT_EQ(play(shots, second), 0) << readFile(log);
    ASSERT_EQ(play(idle, untouched), 0) << readFile(log);
    EXPECT_EQ(readFile(first), readFile(second));
    EXPECT_NE(readFile(first), readFile(untouched));
}

INSTANTIATE_TEST_SUITE_P(Modes, HostReplay,
                         ::testing::Values(std::vector<std::string>{"--level", "1"},
                                           std::vector<std::string>{"--endless", "--seed", "7"}));
