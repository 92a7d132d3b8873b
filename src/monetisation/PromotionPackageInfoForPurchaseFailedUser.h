#pragma once

#include "src/monetisation/PromotionPackageInfoForPurchasedUser.h"

// The offer made from the pack the player last tried to buy: the same record, filled from the
// last tried pack.
using PromotionPackageInfoForPurchaseFailedUser = PromotionPackageInfoForPurchasedUser;
