#pragma once

#include <functional>
#include <memory>
#include <utility>

// A callback member whose callable may replace itself, or its owner's other callbacks, while
// it runs: a call keeps its own reference to the running callable until it returns. A fresh
// holder, and one set to an empty callable, does nothing.
template <typename... Args>
class CallbackHolder {
public:
    using Function = std::function<void(Args...)>;

    CallbackHolder() = default;
    CallbackHolder(Function function) { set(std::move(function)); }

    void set(Function function)
    {
        callable_ = function ? std::make_shared<const Function>(std::move(function)) : nullptr;
    }
    CallbackHolder& operator=(Function function)
    {
        set(std::move(function));
        return *this;
    }
    void clear() { callable_.reset(); }
    bool isEmpty() const { return callable_ == nullptr; }

    void operator()(Args... args) const
    {
        const std::shared_ptr<const Function> running = callable_;
        if (running) {
            (*running)(std::forward<Args>(args)...);
        }
    }

private:
    std::shared_ptr<const Function> callable_;
};
