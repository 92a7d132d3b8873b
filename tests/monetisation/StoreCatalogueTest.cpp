#include "app/GameShellFixture.h"

#include "src/foundation/UserDataManager.h"
#include "src/monetisation/InAppPurchaseManager.h"

#include <gtest/gtest.h>

TEST(StoreCatalogueTest, EachPackHasItsIdPriceAndPriceText)
{
    struct Row {
        const char* id;
        double usd;
        const wchar_t* text;
    };
    const Row rows[] = {{"one_lollipop", 0.99, L"$0.99"},
                        {"lollipop_pack1", 2.99, L"$2.99"},
                        {"lollipop_pack2", 4.99, L"$4.99"},
                        {"lollipop_pack3", 9.99, L"$9.99"},
                        {"lollipop_pack4", 34.99, L"$34.99"},
                        {"target_pack1", 2.99, L"$2.99"},
                        {"target_pack2", 4.99, L"$4.99"},
                        {"target_pack3", 9.99, L"$9.99"},
                        {"target_pack4", 34.99, L"$34.99"},
                        {"tiny_powerup_pack", 0.99, L"$0.99"},
                        {"little_powerup_pack", 1.99, L"$1.99"},
                        {"deluxe_powerup_pack", 99.99, L"$99.99"},
                        {"IAPUnknownID", 0.0, L""},
                        {"IAPUnknownID", 0.0, L""}};
    InAppPurchaseManager* store = InAppPurchaseManager::sharedInstance();
    for (int item = 0; item <= StoreItemTypeNone + 1; ++item) {
        const auto type = static_cast<StoreItemType>(item);
        const Row& row = rows[item];
        EXPECT_EQ(InAppPurchaseManager::getIAPID(type), row.id) << item;
        EXPECT_DOUBLE_EQ(InAppPurchaseManager::getIAPPriceInUSD(type), row.usd) << item;
        EXPECT_EQ(InAppPurchaseManager::getIAPDefaultPriceStringInUSD(type), row.text) << item;
        EXPECT_EQ(store->getIAPItemPriceUTF8String(type), InAppPurchaseManager::toDisplayedUTF8(row.text)) << item;
    }
    EXPECT_EQ(store->getIAPItemPriceUTF8String(StoreItemTypeVortelWindPack4), "$34.99");
    EXPECT_EQ(store->getIAPItemPriceUTF8String(static_cast<StoreItemType>(-1)), "");
}

TEST(StoreCatalogueTest, IdLookupIgnoresTheCaseOfLettersOnly)
{
    struct Case {
        const char* id;
        StoreItemType item;
    };
    const Case cases[] = {
        {"target_pack3", StoreItemTypeLaserAimPack3},
        {"TARGET_Pack3", StoreItemTypeLaserAimPack3},
        {"One_Lollipop", StoreItemTypeOneVortelWind},
        {"LOLLIPOP_PACK4", StoreItemTypeVortelWindPack4},
        {"tiny_powerup_pack", StoreItemTypeTinyPowerUpPack},
        {"Deluxe_PowerUp_Pack", StoreItemTypeDeluxePowerUpPack},
        {"target_pack5", StoreItemTypeNone},
        {"target_pack33", StoreItemTypeNone},
        {"target_pack", StoreItemTypeNone},
        {"IAPUnknownID", StoreItemTypeNone},
        {"", StoreItemTypeNone},
        {nullptr, StoreItemTypeNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InAppPurchaseManager::getIAPItemTypeFromIAPID(c.id), c.item) << (c.id ? c.id : "null");
}

TEST(StoreCatalogueTest, APlatformPriceIsCutAtTwoHundredFiftySixUnitsOrBeforeAWideCharacter)
{
    EXPECT_EQ(InAppPurchaseManager::toDisplayedUTF8(std::wstring(300, L'9')), std::string(256, '9'));
    EXPECT_EQ(InAppPurchaseManager::toDisplayedUTF8(L"\u20ac1,99"), "\xe2\x82\xac"
                                                                    "1,99");
    EXPECT_EQ(InAppPurchaseManager::toDisplayedUTF8(L"1.99 \U0001F600 more"), "1.99 ");
    EXPECT_EQ(InAppPurchaseManager::toDisplayedUTF8(L"\u00a3 2"), "\xc2\xa3 2");
    EXPECT_EQ(InAppPurchaseManager::toDisplayedUTF8(std::wstring(1, static_cast<wchar_t>(0xD800))), "");

    InAppPurchaseManager* store = InAppPurchaseManager::sharedInstance();
    store->setLocalizedPrice("target_pack2", L"4,99 \u20ac");
    EXPECT_EQ(store->getIAPItemPriceUTF8String(StoreItemTypeLaserAimPack2), "4,99 \xe2\x82\xac");
    store->setLocalizedPrice("target_pack2", L"");
    EXPECT_EQ(store->getIAPItemPriceUTF8String(StoreItemTypeLaserAimPack2), "$4.99") << "an empty report is no report";
}

namespace {
// Leaves the player as one who never paid.
class StoreGrantTest : public GameShellFixture {
protected:
    void TearDown() override
    {
        UserDataManager::sharedInstance()->saveEncryptedIntValue(0, "CFGAdsRemoved");
        GameShellFixture::TearDown();
    }
};
} // namespace

TEST_F(StoreGrantTest, OnlyTheFirstGrantRemovesAdsAndEndsTheCoolDown)
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    settings->saveEncryptedIntValue(0, "CFGAdsRemoved");
    settings->renewPromotionCoolDownPeriodStartTime();
    const int laserAims = settings->getLaserAimCount();
    InAppPurchaseManager* store = InAppPurchaseManager::sharedInstance();
    store->onItemPurchaseSuccess(StoreItemTypeLittlePowerUpPack);
    EXPECT_TRUE(settings->isAdsRemoved());
    EXPECT_LT(settings->getDaysSincePromotionCoolDownStartTime(), 0) << "cool-down ended";
    settings->renewPromotionCoolDownPeriodStartTime();
    store->onItemPurchaseSuccess(StoreItemTypeLittlePowerUpPack);
    EXPECT_EQ(settings->getLaserAimCount(), laserAims + 20);
    EXPECT_GE(settings->getDaysSincePromotionCoolDownStartTime(), 0) << "a later grant leaves the cool-down";

    const int vortelWinds = settings->getVortelWindCount();
    store->onItemPurchaseSuccess(StoreItemTypeVortelWindPack3);
    store->onItemPurchaseSuccess(StoreItemTypeNone);
    EXPECT_EQ(settings->getVortelWindCount(), vortelWinds + 25);
    EXPECT_EQ(settings->getLaserAimCount(), laserAims + 20);
}
