#pragma once

// Ball kinds; only the basic colours (below Black) have a colour and can wear covers.
enum class BallType : int {
    Red = 0,
    Green = 1,
    Blue = 2,
    Yellow = 3,
    Purple = 4,
    Gray = 5,
    Black = 6,
    RandomOneLayerChocolate = 7,
    RandomExpandChocolate = 8,
    RandomTwoLayerChocolate = 9,
    Skull = 10,
    Virus = 11,
    Empty = 12,
    ColorSwitchRing = 13,
    Bat = 14,
    RandomShutter = 15,
    None = 16,
};

constexpr int kBasicBallTypeCount = 6;
// The pool serves the types below this one.
constexpr int kPooledBallTypeCount = 16;

constexpr bool isBasicBallType(BallType type)
{
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < kBasicBallTypeCount;
}
