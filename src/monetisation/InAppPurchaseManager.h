#pragma once

#include "src/foundation/StoreItemType.h"

#include <string>

// The store catalogue.
class InAppPurchaseManager {
public:
    static InAppPurchaseManager* sharedInstance();

    // The display price of a pack ("$2.99"); empty for no pack.
    std::string getIAPItemPriceUTF8String(StoreItemType item) const;

private:
    InAppPurchaseManager() = default;
};
