#pragma once

#include <functional>

// A screen with a deferred-call queue (`DeferredCallQueue`) that others may put timed steps on:
// the play director, the sales-promotion scene, the leaderboard dialog.
class DeferredCallHost {
public:
    virtual ~DeferredCallHost() = default;

    virtual void runInFuture(std::function<void()> callback, float delay) = 0;
};
