/*
 * Times a scope from construction to destruction and logs it when it lasted at least the threshold
 * shared by the process.
 */
#include "engine/base/ScopedTimer.h"

#include "engine/base/Log.h"

#include <atomic>
#include <utility>

namespace engine {

namespace {
// Negative: off. Read from any thread (atlas decodes time themselves on workers).
std::atomic<double> thresholdMs{-1.0};
} // namespace

ScopedTimer::ScopedTimer(std::string what) : what_(std::move(what))
{
    if (isEnabled())
        start_ = std::chrono::steady_clock::now();
}

ScopedTimer::~ScopedTimer()
{
    const double threshold = thresholdMs.load();
    // A start still at the clock's epoch means timing was off at construction, so a scope already
    // open when enable() ran logs nothing instead of a huge time.
    if (threshold < 0.0 || start_ == std::chrono::steady_clock::time_point())
        return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    if (ms >= threshold)
        log("timer %s: %.2f ms", what_.c_str(), ms);
}

void ScopedTimer::enable(double threshold)
{
    thresholdMs.store(threshold);
}

bool ScopedTimer::isEnabled()
{
    return thresholdMs.load() >= 0.0;
}

} // namespace engine
