#include "src/foundation/DeferredCallQueue.h"

#include <utility>

void DeferredCallQueue::runInFuture(Callback callback, float delay)
{
    entries_.push_back(Entry{delay, std::move(callback)});
}

void DeferredCallQueue::tickQueuedFunctions(float dt)
{
    auto it = entries_.begin();
    while (it != entries_.end()) {
        it->remaining -= dt;
        if (it->remaining > 0.0f) {
            ++it;
            continue;
        }
        if (it->callback) {
            it->callback();
        }
        // The following entry is read only now, after the callback may have appended more.
        it = entries_.erase(it);
    }
}
