#pragma once

#include "src/foundation/PowerUpType.h"
#include "src/foundation/StoreItemType.h"

// A pack of one power-up plus a bonus of the same or the other power-up, for one price.
struct CommonPromotionPackageInfo {
    PowerUpType basePowerUpType = PowerUpTypeNone;
    StoreItemType offeredItem = StoreItemTypeNone;
    int baseCount = 0;
    PowerUpType bonusPowerUpType = PowerUpTypeNone;
    int bonusCount = 0;
    int discountPercent = 0;
    int priceInteger = 0;
};
