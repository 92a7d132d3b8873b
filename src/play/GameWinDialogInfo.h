#pragma once

#include <cstdint>

// What the classic win hands the win dialog.
struct GameWinDialogInfo {
    int32_t stars = 0;
    int32_t score = 0;
    int32_t bestScore = 0;
    int32_t levelIndex = 0;
    // Stars earned minus the stars stored before this win; 0 or negative when nothing improved.
    int32_t newStars = 0;
    int32_t bonusVortelWinds = 0;
    int32_t bonusLaserAims = 0;
    bool isNewRecord = false;
    bool laserAimJustUnlocked = false;
    bool vortelWindJustUnlocked = false;
};
