#pragma once

// One world of classic levels.
struct GameWorldInfo {
    int lastLevelIndex;
    // The star total needed to play past this world's last level.
    int starsToUnlockNextWorld;
};
