#pragma once

#include <cstdint>

// What the endless director hands the round-win dialog.
struct EndlessRoundWinDialogInfo {
    int32_t moons = 0;
    int64_t roundScore = 0;
    // Including this round.
    int64_t totalScore = 0;
    // -1 when the round gift cannot be earned in this game.
    int32_t roundsToGift = -1;
    // A PowerUpType; 2 (none) when the round gift cannot be earned.
    int32_t giftType = 2;
};
