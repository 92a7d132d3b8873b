#pragma once

// Logged and stored as its number.
enum PowerUpType : int {
    PowerUpTypeVortelWind = 0, // shown to players as the lollipop
    PowerUpTypeLaserAim = 1,   // shown as the target
    PowerUpTypeNone = 2,
};
