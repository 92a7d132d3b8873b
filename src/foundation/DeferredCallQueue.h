#pragma once

#include <functional>
#include <list>

// Timed callbacks run from a per-frame tick. Entries keep running while their host is paused;
// destroying the queue frees pending entries without calling them.
class DeferredCallQueue {
public:
    using Callback = std::function<void()>;

    // Appends at the end; a delay of 0 runs at the next tick, or later in the running pass
    // when called from one of this queue's callbacks.
    void runInFuture(Callback callback, float delay);

    // Decreases every entry by dt and runs those that reach zero, in the order they were added.
    void tickQueuedFunctions(float dt);

    std::size_t pendingCount() const { return entries_.size(); }

private:
    struct Entry {
        float remaining;
        Callback callback;
    };

    // A list, so an entry appended by a running callback is reached in the same pass.
    std::list<Entry> entries_;
};
