#pragma once

#include "src/foundation/PowerUpType.h"
#include "src/foundation/StoreItemType.h"

// The offer made from the pack the player last tried to buy and did not get.
struct PromotionPackageInfoForPurchaseFailedUser {
    PowerUpType powerUpType = PowerUpTypeNone;
    StoreItemType lastTriedItem = StoreItemTypeNone;
    StoreItemType offeredItem = StoreItemTypeNone;
    int baseCount = 0;
    int bonusCount = 0;
    int discountPercent = 0;
    int countdownSeconds = 0;
    int priceInteger = 0;
};
