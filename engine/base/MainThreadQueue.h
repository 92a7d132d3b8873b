#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Functions to run on the rendering thread. post() is safe from any thread; drain() runs, in
// FIFO order, what was posted before it started: a function posted meanwhile waits for the next.
class MainThreadQueue {
public:
    void post(std::function<void()> function);
    void drain();
    size_t size() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> functions_;
};

} // namespace engine
