#pragma once

#include <cstdint>

// What the endless director hands the game-end dialog.
struct EndlessGameEndDialogInfo {
    int64_t totalScore = 0;
    // Already raised to the total when it was beaten.
    int64_t bestScore = 0;
    bool isNewRecord = false;
    // A PowerUpType; 2 (none) unless a new record earns the new-record gift.
    int32_t giftType = 2;
};
