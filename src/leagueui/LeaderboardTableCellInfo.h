#pragma once

// A league row's geometry in points, in the row's own space (origin bottom left). The dialog
// computes it once from its list size; every cell keeps a copy.
struct LeaderboardTableCellInfo {
    float width = 0.0f;
    float height = 0.0f;
    float dividerX = 0.0f;
    // The name may not reach past the award column.
    float awardX = 0.0f;
    float rankX = 0.0f;
    float avatarLeft = 0.0f;
    float avatarSize = 0.0f;
    // ((dialog height / dialog width) / (4/3)) ^ 0.4
    float aspectFactor = 1.0f;
};
