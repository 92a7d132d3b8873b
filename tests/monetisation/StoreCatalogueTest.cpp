/*
 * Checks InAppPurchaseManager's catalogue, id lookup, price text conversion, price digit pictures
 * and purchase grants against fixed tables. Catalogue and text helpers are called as static
 * functions, while platform prices and grants go through the shared store, which outlives a single
 * test. A test that changes the store or the saved settings therefore has to put them back, or
 * later tests would read what it left. Grants are judged by their effect on UserDataManager: the
 * ads flag, the promotion cool-down and the power-up counts.
 */
#include "app/GameShellFixture.h"

#include "src/foundation/UserDataManager.h"
#include "src/monetisation/InAppPurchaseManager.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>
#include <vector>

TEST(StoreCatalogueTest, EachPackHasItsIdPriceAndPriceText)
{
    struct Row {
        const char* id;
        double usd;
        const wchar_t* text;
    };
    // The loop uses the enum value as the index, so the rows must stay in enum order. The last two
    // are StoreItemTypeNone and the value just past it, which share the unknown id, a zero price
    // and no text. A pack added before StoreItemTypeNone needs its own row, or the loop reads
    // beyond the array.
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
        // Holds only while no platform price is set for the item, because a set price takes the
        // place of the default text.
        EXPECT_EQ(store->getIAPItemPriceUTF8String(type), InAppPurchaseManager::toDisplayedUTF8(row.text)) << item;
    }
    // Compared with a literal, since the loop takes its expected value from toDisplayedUTF8 and
    // could not notice a mistake shared by both sides.
    EXPECT_EQ(store->getIAPItemPriceUTF8String(StoreItemTypeVortelWindPack4), "$34.99");
    EXPECT_EQ(store->getIAPItemPriceUTF8String(static_cast<StoreItemType>(-1)), "");
}

TEST(StoreCatalogueTest, IdLookupIgnoresTheCaseOfLettersOnly)
{
    struct Case {
        const char* id;
        StoreItemType item;
    };
    // The whole id has to match: target_pack is too short and target_pack33 too long, and neither
    // falls back to a pack with the same beginning. Unknown, empty and null ids all give
    // StoreItemTypeNone.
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
    // 300 units go in and 256 come out, so a long text is shortened and not refused.
    EXPECT_EQ(InAppPurchaseManager::toDisplayedUTF8(std::wstring(300, L'9')), std::string(256, '9'));
    // The euro sign takes three UTF-8 bytes. The expected literal is split because a hex escape
    // takes in every hex digit that follows, so the 1 of the price would otherwise become part of
    // \xac.
    EXPECT_EQ(InAppPurchaseManager::toDisplayedUTF8(L"\u20ac1,99"), "\xe2\x82\xac"
                                                                    "1,99");
    // U+1F600 does not fit in 16 bits. Conversion stops in front of it and also drops the plain
    // text behind it, leaving the space as the last character.
    EXPECT_EQ(InAppPurchaseManager::toDisplayedUTF8(L"1.99 \U0001F600 more"), "1.99 ");
    EXPECT_EQ(InAppPurchaseManager::toDisplayedUTF8(L"\u00a3 2"), "\xc2\xa3 2");
    // Half of a surrogate pair is no character by itself, so it ends the text as well; standing
    // first, it leaves an empty string.
    EXPECT_EQ(InAppPurchaseManager::toDisplayedUTF8(std::wstring(1, static_cast<wchar_t>(0xD800))), "");

    InAppPurchaseManager* store = InAppPurchaseManager::sharedInstance();
    store->setLocalizedPrice("target_pack2", L"4,99 \u20ac");
    EXPECT_EQ(store->getIAPItemPriceUTF8String(StoreItemTypeLaserAimPack2), "4,99 \xe2\x82\xac");
    // An empty price brings the default back. This also returns the shared store to the state that
    // the catalogue test relies on.
    store->setLocalizedPrice("target_pack2", L"");
    EXPECT_EQ(store->getIAPItemPriceUTF8String(StoreItemTypeLaserAimPack2), "$4.99") << "an empty report is no report";
}

namespace {
// Leaves the player as one who never paid.
class StoreGrantTest : public GameShellFixture {
protected:
    // Runs even when an assertion ended the test early, so the flag cannot stay set for later
    // tests. It is written before the base class tears the game shell down.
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
    // Clears the flag and starts a cool-down, so that the next grant counts as the first and has a
    // running cool-down to end.
    settings->saveEncryptedIntValue(0, "CFGAdsRemoved");
    settings->renewPromotionCoolDownPeriodStartTime();
    // Counts are compared with their starting values, so the test does not depend on what the
    // player already owns.
    const int laserAims = settings->getLaserAimCount();
    InAppPurchaseManager* store = InAppPurchaseManager::sharedInstance();
    store->onItemPurchaseSuccess(StoreItemTypeLittlePowerUpPack);
    EXPECT_TRUE(settings->isAdsRemoved());
    // A negative number of days marks a cool-down that has ended; a running one gives zero or
    // more.
    EXPECT_LT(settings->getDaysSincePromotionCoolDownStartTime(), 0) << "cool-down ended";
    // Started anew so that the second grant has something to leave alone. Only the first grant,
    // made while ads were still on, may end it.
    settings->renewPromotionCoolDownPeriodStartTime();
    store->onItemPurchaseSuccess(StoreItemTypeLittlePowerUpPack);
    // The two little packs add 20 laser aims between them, so the later grant still delivers its
    // goods although it leaves the cool-down untouched.
    EXPECT_EQ(settings->getLaserAimCount(), laserAims + 20);
    EXPECT_GE(settings->getDaysSincePromotionCoolDownStartTime(), 0) << "a later grant leaves the cool-down";

    // Read after the little packs, so whatever they contain does not enter the difference of 25
    // expected from the next pack.
    const int vortelWinds = settings->getVortelWindCount();
    store->onItemPurchaseSuccess(StoreItemTypeVortelWindPack3);
    // A purchase of no item must be accepted and change neither count.
    store->onItemPurchaseSuccess(StoreItemTypeNone);
    EXPECT_EQ(settings->getVortelWindCount(), vortelWinds + 25);
    EXPECT_EQ(settings->getLaserAimCount(), laserAims + 20);
}

TEST(StoreCatalogueTest, PriceDigitPicturesAndTheirWidths)
{
    std::map<wchar_t, float> widths;
    std::map<wchar_t, std::string> frames;
    InAppPurchaseManager::updatePriceCharactersInfo(widths, frames, 20.0f, 0.5f);
    struct Row {
        wchar_t c;
        const char* frame;
        float width;
    };
    // With 20 and 0.5 passed in, an ordinary digit is 20 * 0.5 = 10 wide. The 1, the point and the
    // currency signs have narrower widths of their own: 8, 2 and 9.
    const Row rows[] = {{L'0', "powerup_price_digit_0.png", 10.0f},
                        {L'1', "powerup_price_digit_1.png", 8.0f},
                        {L'7', "powerup_price_digit_7.png", 10.0f},
                        {L'9', "powerup_price_digit_9.png", 10.0f},
                        {L'.', "powerup_price_digit_dot.png", 2.0f},
                        {L'$', "powerup_price_digit_dollar.png", 9.0f},
                        {L'\u20AC', "powerup_price_digit_euro.png", 9.0f},
                        {L'\u00A3', "powerup_price_digit_pound.png", 9.0f},
                        {L'\u00A5', "powerup_price_digit_yuan.png", 9.0f}};
    for (const Row& row : rows) {
        // operator[] adds an empty entry for a missing character, so a gap shows up here as a
        // wrong frame name and not as a wrong size below.
        EXPECT_EQ(frames[row.c], row.frame) << static_cast<int>(row.c);
        EXPECT_FLOAT_EQ(widths[row.c], row.width) << static_cast<int>(row.c);
    }
    // The rows name nine of the 15 entries; the six digits left out are covered by this count
    // alone.
    EXPECT_EQ(frames.size(), 15u) << "ten digits, the point and four currencies";
    EXPECT_EQ(widths.size(), 15u);
}

TEST(StoreCatalogueTest, TrailingZerosOfAPriceGoWithTheirPoint)
{
    struct Case {
        const wchar_t* before;
        const wchar_t* after;
    };
    // Zeros go only behind a point, so $100 keeps both of its own and 0.0 keeps the one in front.
    // In 10.05 the last character is no zero and nothing is cut. With two points, 1.5.0 loses its
    // zero but keeps the second point.
    const Case cases[] = {{L"1.50", L"1.5"},   {L"2.00", L"2"},     {L"$100", L"$100"}, {L"10.05", L"10.05"},
                          {L"3.", L"3"},       {L"0.0", L"0"},      {L"", L""},         {L".", L""},
                          {L"1.5.0", L"1.5."}, {L"\u20AC9.90", L"\u20AC9.9"}};
    for (const Case& c : cases) {
        // The vector holds the characters without a terminating null, which would otherwise be the
        // last element and hide the zeros. The function shortens the vector in place.
        std::vector<wchar_t> characters(c.before, c.before + std::wcslen(c.before));
        InAppPurchaseManager::removePriceLabelTraillingUnneededChars(characters);
        EXPECT_EQ(std::wstring(characters.begin(), characters.end()), c.after) << characters.size();
    }
}

TEST(StoreCatalogueTest, OnlyCapitalLettersAreLowered)
{
    // '@' and '[' are the ASCII neighbours of 'A' and 'Z', so a range that is one too wide at
    // either end fails here.
    EXPECT_EQ(toLowerCase('A'), 'a');
    EXPECT_EQ(toLowerCase('Z'), 'z');
    EXPECT_EQ(toLowerCase('a'), 'a');
    EXPECT_EQ(toLowerCase('_'), '_');
    EXPECT_EQ(toLowerCase('@'), '@');
    EXPECT_EQ(toLowerCase('['), '[');
}
