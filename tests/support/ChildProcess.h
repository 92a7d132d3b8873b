#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A program a test runs: its stdout and stderr go to files (empty: the test's own), waits are
// bounded, and one still running when it goes is killed.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }

    // False when it could not start. `environment` entries ("NAME=value") come on top of ours.
    bool start(std::vector<std::string> args, const std::string& out, const std::string& err,
               const std::vector<std::string>& environment = {})
    {
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables(environment);
        for (char** variable = environ; *variable != nullptr; ++variable)
            variables.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        if (!out.empty())
            posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (!err.empty())
            posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int spawned = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0)
            pid_ = 0;
        return spawned == 0;
    }

    // The exit code; -1 when it was killed by a signal, did not start, or was still running
    // after `seconds` (it is then killed).
    int wait(double seconds)
    {
        if (pid_ == 0)
            return -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        pid_t done = 0;
        while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done == 0) {
            stop();
            return -1;
        }
        pid_ = 0;
        return done == -1 || !WIFEXITED(status) ? -1 : WEXITSTATUS(status);
    }

    // 0 when it is not running.
    pid_t pid() const { return pid_; }

    void stop()
    {
        if (pid_ == 0)
            return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    // Starts `args`, waits at most `seconds`, and gives the exit code as wait() does.
    static int run(const std::vector<std::string>& args, const std::string& out, const std::string& err,
                   double seconds, const std::vector<std::string>& environment = {})
    {
        ChildProcess child;
        return child.start(args, out, err, environment) ? child.wait(seconds) : -1;
    }

private:
    pid_t pid_ = 0;
};
