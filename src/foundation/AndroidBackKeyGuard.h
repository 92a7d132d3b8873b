#pragma once

#include "src/foundation/CallbackHolder.h"

#include <functional>

// A scoped entry on the back-key stack: the destructor removes the entry the guard pushed
// last, so no entry outlives its owner. Not copyable, for the same reason.
class AndroidBackKeyGuard {
public:
    AndroidBackKeyGuard() = default;
    ~AndroidBackKeyGuard();
    AndroidBackKeyGuard(const AndroidBackKeyGuard&) = delete;
    AndroidBackKeyGuard& operator=(const AndroidBackKeyGuard&) = delete;

    // A guard holds at most one entry: activating an active guard changes nothing, and
    // deactivating an inactive one does nothing.
    void activate(std::function<void()> callback);
    void activate();
    void setCallback(std::function<void()> callback);
    void deactivate();
    // Its entry is still on the stack (popCallback may have taken it).
    bool isActive() const;

private:
    CallbackHolder<> callback_;
    int id_ = -1;
};
