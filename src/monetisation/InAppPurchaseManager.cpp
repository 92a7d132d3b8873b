/*
 * Keeps the fixed table of store packs and answers from it with ids, prices and price texts,
 * grants what a pack holds, and prepares price texts for drawing. Lookups by item go through
 * entryOf, so an item outside the table gets a fallback value instead of a read past the end. A
 * platform's localized price, stored by product id, takes precedence over the table's text. A
 * grant first removes ads and then adds the power-ups through UserDataManager.
 */
#include "src/monetisation/InAppPurchaseManager.h"

#include "engine/base/SingletonSlot.h"
#include "src/foundation/UserDataManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

struct CatalogueEntry {
    const char* id;
    double priceInUSD;
    const wchar_t* defaultPrice;
    // True adds the grant as VortelWind, false as LaserAim.
    bool vortelWind;
    int grant;
};

// By StoreItemType, 0 to 11.
constexpr CatalogueEntry kCatalogue[] = {
    {"one_lollipop", 0.99, L"$0.99", true, 1},          {"lollipop_pack1", 2.99, L"$2.99", true, 5},
    {"lollipop_pack2", 4.99, L"$4.99", true, 10},       {"lollipop_pack3", 9.99, L"$9.99", true, 25},
    {"lollipop_pack4", 34.99, L"$34.99", true, 100},    {"target_pack1", 2.99, L"$2.99", false, 5},
    {"target_pack2", 4.99, L"$4.99", false, 10},        {"target_pack3", 9.99, L"$9.99", false, 25},
    {"target_pack4", 34.99, L"$34.99", false, 100},     {"tiny_powerup_pack", 0.99, L"$0.99", false, 10},
    {"little_powerup_pack", 1.99, L"$1.99", false, 10}, {"deluxe_powerup_pack", 99.99, L"$99.99", false, 300},
};

constexpr const char* kUnknownID = "IAPUnknownID";
// Counts characters of the source text, not bytes: at three bytes each, the UTF-8 result can reach
// 768 bytes.
constexpr size_t kMaxPriceUnits = 256;

// The item's number is the table index, so the rows must stay in StoreItemType order. Null for a
// number outside the table.
const CatalogueEntry* entryOf(StoreItemType item)
{
    const int index = static_cast<int>(item);
    return index >= 0 && index < static_cast<int>(std::size(kCatalogue)) ? &kCatalogue[index] : nullptr;
}

// Writes one to three bytes and relies on the caller for a unit of at most 0xFFFF. The euro sign
// 0x20AC takes the last branch and gives E2 82 AC; the pound sign 0xA3 takes the middle one and
// gives C2 A3.
void appendUTF8(std::string& out, unsigned unit)
{
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

} // namespace

char toLowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

InAppPurchaseManager* InAppPurchaseManager::sharedInstance()
{
    static engine::SingletonSlot<InAppPurchaseManager> instance;
    return instance.get([] { return new InAppPurchaseManager(); });
}

double InAppPurchaseManager::getIAPPriceInUSD(StoreItemType item)
{
    const CatalogueEntry* entry = entryOf(item);
    return entry != nullptr ? entry->priceInUSD : 0.0;
}

std::string InAppPurchaseManager::getIAPID(StoreItemType item)
{
    const CatalogueEntry* entry = entryOf(item);
    return entry != nullptr ? entry->id : kUnknownID;
}

std::wstring InAppPurchaseManager::getIAPDefaultPriceStringInUSD(StoreItemType item)
{
    const CatalogueEntry* entry = entryOf(item);
    return entry != nullptr ? entry->defaultPrice : std::wstring();
}

StoreItemType InAppPurchaseManager::getIAPItemTypeFromIAPID(const char* id)
{
    if (id == nullptr)
        return StoreItemTypeNone;
    std::string lower(id);
    // The catalogue's ids are 12, 14, 17 or 19 characters long.
    const size_t length = lower.size();
    // A quick way out before the comparisons. A new catalogue id of another length must be added
    // here too, or it would never be found.
    if (length != 12 && length != 14 && length != 17 && length != 19)
        return StoreItemTypeNone;
    for (char& c : lower)
        c = toLowerCase(c);
    // The row number becomes the item: "Lollipop_Pack2" has 14 characters, matches row 2 in lower
    // case and returns item 2.
    for (size_t i = 0; i < std::size(kCatalogue); ++i)
        if (lower == kCatalogue[i].id)
            return static_cast<StoreItemType>(i);
    return StoreItemTypeNone;
}

// Stops at the first unit above 0xFFFF or after 256 units and keeps what it has converted so far,
// whereas a surrogate discards the whole text.
std::string InAppPurchaseManager::toDisplayedUTF8(const std::wstring& text)
{
    std::string out;
    size_t units = 0;
    for (wchar_t c : text) {
        const auto unit = static_cast<unsigned long>(c);
        if (unit > 0xFFFF || units == kMaxPriceUnits)
            break;
        // A lone surrogate is not text: the conversion yields nothing.
        if (unit >= 0xD800 && unit <= 0xDFFF)
            return std::string();
        appendUTF8(out, static_cast<unsigned>(unit));
        ++units;
    }
    return out;
}

std::string InAppPurchaseManager::getIAPItemPriceUTF8String(StoreItemType item) const
{
    const auto reported = localizedPrices_.find(getIAPID(item));
    // Items outside the catalogue share one placeholder id, so without the entryOf test a price
    // stored under that id would be shown for them. An empty reported text counts as not reported.
    if (entryOf(item) != nullptr && reported != localizedPrices_.end() && !reported->second.empty())
        return toDisplayedUTF8(reported->second);
    return toDisplayedUTF8(getIAPDefaultPriceStringInUSD(item));
}

void InAppPurchaseManager::updatePriceCharactersInfo(std::map<wchar_t, float>& widths,
                                                     std::map<wchar_t, std::string>& frames, float digitWidth,
                                                     float scale)
{
    // The other widths are shares of this one. With digitWidth 20 and scale 0.5 it is 10, which
    // gives 8 for the digit 1, 2 for the point and 9 for a currency sign.
    const float width = digitWidth * scale;
    for (int digit = 0; digit <= 9; ++digit) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "powerup_price_digit_%d.png", digit);
        const wchar_t c = static_cast<wchar_t>(L'0' + digit);
        frames[c] = frame;
        widths[c] = digit == 1 ? 0.8f * width : width;
    }
    frames[L'.'] = "powerup_price_digit_dot.png";
    widths[L'.'] = 0.2f * width;
    const std::pair<wchar_t, const char*> currencies[] = {{L'$', "powerup_price_digit_dollar.png"},
                                                          {L'\u20AC', "powerup_price_digit_euro.png"},
                                                          {L'\u00A3', "powerup_price_digit_pound.png"},
                                                          {L'\u00A5', "powerup_price_digit_yuan.png"}};
    for (const auto& [c, frame] : currencies) {
        frames[c] = frame;
        widths[c] = 0.9f * width;
    }
}

void InAppPurchaseManager::removePriceLabelTraillingUnneededChars(std::vector<wchar_t>& characters)
{
    const auto point = std::find(characters.begin(), characters.end(), L'.');
    if (point == characters.end())
        return;
    const size_t pointIndex = static_cast<size_t>(point - characters.begin());
    // Stops at the point, so zeros before it stay: "10.00" shrinks to "10." here, and the next
    // step takes the point.
    while (characters.size() > pointIndex + 1 && characters.back() == L'0')
        characters.pop_back();
    if (characters.size() == pointIndex + 1)
        characters.pop_back();
}

void InAppPurchaseManager::onAnyPackGranted()
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    // Once ads are removed, later grants leave the promotion cool-down as it is.
    if (settings->isAdsRemoved())
        return;
    settings->setAdsRemoved();
    settings->removePromotionCoolDownPeriodStartTime();
}

void InAppPurchaseManager::onItemPurchaseSuccess(StoreItemType item)
{
    // Comes before the lookup, so ads are removed even for an item that has no catalogue row and
    // adds no power-ups.
    onAnyPackGranted();
    const CatalogueEntry* entry = entryOf(item);
    if (entry == nullptr)
        return;
    UserDataManager* settings = UserDataManager::sharedInstance();
    if (entry->vortelWind)
        settings->addNewVortelWind(entry->grant);
    else
        settings->addNewLaserAim(entry->grant);
}
