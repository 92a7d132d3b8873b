#pragma once

// Where a granted power-up came from; logged by its label.
enum PowerUpAcquireSource : int {
    PowerUpAcquireSourceUnlock = 0,
    PowerUpAcquireSourceLuckywheel = 1,
    PowerUpAcquireSourcePurchase = 2,
    PowerUpAcquireSourceLevelPass = 3,
    PowerUpAcquireSourceRatingReward = 4,
    PowerUpAcquireSourceUnknown = 5,
    PowerUpAcquireSourceEndlessMode = 6,
    PowerUpAcquireSourceVideoAds = 7,
};
