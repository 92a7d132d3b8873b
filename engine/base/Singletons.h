#pragma once

#include <functional>

namespace engine {

// The process-wide objects the game makes on first use and keeps until the process ends. Each
// adds its reset here once; tests call resetForTesting() between cases so that no case inherits
// what another left behind and each starts as a fresh process would.
class Singletons {
public:
    // First: what still runs and may call into the others (a background thread, the scenes).
    // NewestFirst: state that depends only on what was made before it.
    enum class Teardown { First, NewestFirst };

    static void addReset(std::function<void()> reset, Teardown teardown = Teardown::NewestFirst);
    // Runs every reset, the First ones before the rest, each group newest first. Resets stay
    // registered: a singleton made again is reset again next time.
    static void resetForTesting();
};

} // namespace engine
