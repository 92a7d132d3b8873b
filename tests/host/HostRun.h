#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

// Runs of the real host binary, headless, with or without the Java side.
namespace hostrun {

// Far past any scripted run here; a host that hangs is stopped and the run fails.
constexpr int kTimeLimitSeconds = 100;

// The host's exit code, -1 when it could not run or was stopped at the time limit. Its stdout
// and stderr go to `log`.
inline int run(std::vector<std::string> args, const std::string& log, bool java = false)
{
    args.insert(args.begin(), {QUILLORA_HOST_BINARY, "--headless"});
    if (!java)
        args.insert(args.begin() + 2, "--no-java");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 2, 1);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return -1;
    int status = 0;
    const timespec tick{0, 20 * 1000 * 1000};
    for (int waited = 0; waited < kTimeLimitSeconds * 50; ++waited) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0)
            return -1;
        nanosleep(&tick, nullptr);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// How often `part` occurs in `text`.
inline int count(const std::string& text, const std::string& part)
{
    int found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

} // namespace hostrun
