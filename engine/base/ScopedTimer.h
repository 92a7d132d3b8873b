#pragma once

#include <chrono>
#include <string>

namespace engine {

// Says in the log how long a scope took, when timing is on (the host's --stats) and the scope
// took at least the threshold: where a long frame's time goes, without a profiler. Off, it
// costs a clock-free check.
class ScopedTimer {
public:
    explicit ScopedTimer(std::string what);
    ~ScopedTimer();
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;

    // Off by default; scopes shorter than `thresholdMs` say nothing.
    static void enable(double thresholdMs);
    static bool isEnabled();

private:
    std::string what_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace engine
