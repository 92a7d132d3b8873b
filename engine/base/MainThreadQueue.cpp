/*
 * Passes functions between threads through a deque guarded by a mutex.
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> function)
{
    std::lock_guard<std::mutex> lock(mutex_);
    functions_.push_back(std::move(function));
}

void MainThreadQueue::drain()
{
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out in one swap so the functions run unlocked; one that calls post() would
        // otherwise block on this mutex.
        batch.swap(functions_);
    }
    for (auto& function : batch)
        function();
}

size_t MainThreadQueue::size() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return functions_.size();
}

} // namespace engine
