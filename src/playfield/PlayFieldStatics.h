#pragma once

// The process-wide values of the play field (sub-step lengths, drop side signs), which live for
// the whole process in the game. The first room adds their reset to engine::Singletons.
class PlayFieldStatics {
public:
    static void resetForTesting();
};
