#pragma once

#include "src/foundation/PowerUpType.h"
#include "src/foundation/StoreItemType.h"

// The offer made from the pack the player last bought (or last tried to buy): the same pack
// again with a free bonus.
struct PromotionPackageInfoForPurchasedUser {
    PowerUpType powerUpType = PowerUpTypeNone;
    // The last bought or last tried pack, filled in by the caller.
    StoreItemType lastItem = StoreItemTypeNone;
    StoreItemType offeredItem = StoreItemTypeNone;
    int baseCount = 0;
    int bonusCount = 0;
    int discountPercent = 0;
    int countdownSeconds = 0;
    int priceInteger = 0;
};
