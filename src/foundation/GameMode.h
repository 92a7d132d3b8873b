#pragma once

// What is being played; logged as its number.
enum GameMode : int {
    GameModeNone = 0,
    GameModeClassic = 1,
    GameModeEndless = 2,
    GameModeFortuneWheel = 5,
};
