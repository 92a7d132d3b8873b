#pragma once

// The process-wide values of the play field (sub-step lengths, drop side signs), which live for
// the whole process in the game. Tests reset them so no case inherits another's state.
class PlayFieldStatics {
public:
    static void resetForTesting();
};
