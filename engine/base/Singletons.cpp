/*
 * Keeps a process-wide list of reset functions and runs them on request, one teardown group after
 * the other.
 */
#include "engine/base/Singletons.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Reset {
    std::function<void()> function;
    Singletons::Teardown teardown;
};

std::mutex& registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<Reset>& registry()
{
    static std::vector<Reset> resets;
    return resets;
}

} // namespace

void Singletons::addReset(std::function<void()> reset, Teardown teardown)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().push_back(Reset{std::move(reset), teardown});
}

void Singletons::resetForTesting()
{
    std::vector<Reset> resets;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        // The resets run from this copy with the lock released, so one of them may call addReset()
        // without deadlock; what it adds first runs at the next resetForTesting().
        resets = registry();
    }
    for (Teardown group : {Teardown::First, Teardown::NewestFirst}) {
        for (auto reset = resets.rbegin(); reset != resets.rend(); ++reset) {
            if (reset->teardown == group)
                reset->function();
        }
    }
}

} // namespace engine
