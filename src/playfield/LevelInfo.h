/*
 * Plain data that carries a level's settings from parsing to ball placement.
 */
#pragma once

#include <array>
#include <vector>

// One parsed level record, with the defaults a record starts from.
struct LevelInfo {
    static constexpr int kGridSide = 20;
    static constexpr int kCellCount = kGridSide * kGridSide;

    int colorCount = 3;
    // Below 1, the balls come from cells; 3 to 9 asks for a random hexagon of that size.
    int hexagonSize = 0;
    std::vector<int> shootBallSequence;
    int maxCandidateBallsCount = 6;
    int penaltyBallsCount = 6;
    int chocolatePercent = 0;
    int blackPercent = 0;
    int skullPercent = 0;
    int virusPercent = 0;
    int expandChocolatePercent = 0;
    int twoLayerChocolatePercent = 0;
    int batPercent = 0;
    int shutterPercent = 0;
    bool strongSpin = false;
    std::array<unsigned char, kCellCount> cells{};
};
