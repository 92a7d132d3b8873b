#include "src/monetisation/InAppPurchaseManager.h"

#include <gtest/gtest.h>

TEST(StoreCatalogueTest, DisplayPricesByPack)
{
    const char* const expected[] = {"$0.99", "$2.99", "$4.99", "$9.99", "$34.99", "$2.99", "$4.99",
                                    "$9.99", "$34.99", "$0.99", "$1.99", "$99.99", ""};
    InAppPurchaseManager* store = InAppPurchaseManager::sharedInstance();
    for (int item = 0; item <= StoreItemTypeNone; ++item)
        EXPECT_EQ(store->getIAPItemPriceUTF8String(static_cast<StoreItemType>(item)), expected[item]) << item;
    EXPECT_EQ(store->getIAPItemPriceUTF8String(static_cast<StoreItemType>(40)), "");
    EXPECT_EQ(store->getIAPItemPriceUTF8String(static_cast<StoreItemType>(-1)), "");
}
