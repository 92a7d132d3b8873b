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

    // Pushes a new entry every time; only the newest id is remembered.
    void activate(std::function<void()> callback);
    void activate();
    void setCallback(std::function<void()> callback);
    void deactivate();

private:
    CallbackHolder<> callback_;
    int id_ = -1;
};
