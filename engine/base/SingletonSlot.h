#pragma once

#include "engine/base/Singletons.h"

#include <atomic>
#include <mutex>

namespace engine {

// Holds the one process-wide T. get() makes it on first use (safe from any thread); the reset
// it adds to Singletons destroys it, and the next get() makes a fresh one.
template <typename T>
class SingletonSlot {
public:
    explicit SingletonSlot(Singletons::Teardown teardown = Singletons::Teardown::NewestFirst) : teardown_(teardown) {}
    SingletonSlot(const SingletonSlot&) = delete;
    SingletonSlot& operator=(const SingletonSlot&) = delete;

    template <typename Make>
    T* get(Make&& make)
    {
        if (T* made = instance_.load(std::memory_order_acquire))
            return made;
        std::lock_guard<std::mutex> lock(mutex_);
        if (T* made = instance_.load(std::memory_order_relaxed))
            return made;
        T* made = make();
        instance_.store(made, std::memory_order_release);
        if (!resetAdded_) {
            resetAdded_ = true;
            // The instance stays the slot's until its destructor is done: a thread it joins
            // there may still ask for it, and must not make a new one that outlives the reset.
            Singletons::addReset(
                [this] {
                    delete instance_.load(std::memory_order_acquire);
                    instance_.store(nullptr, std::memory_order_release);
                },
                teardown_);
        }
        return made;
    }

    // For an instance that destroys itself: true when it was this slot's, and the next get()
    // makes a new one.
    bool forget(T* instance) { return instance_.compare_exchange_strong(instance, nullptr); }

private:
    std::atomic<T*> instance_{nullptr};
    std::mutex mutex_;
    bool resetAdded_ = false;
    const Singletons::Teardown teardown_;
};

} // namespace engine
