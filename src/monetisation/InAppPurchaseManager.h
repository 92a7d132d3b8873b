#pragma once

#include "src/foundation/StoreItemType.h"

#include <map>
#include <string>
#include <vector>

// 'A' to 'Z' in lower case; every other character as it is.
char toLowerCase(char c);

// The store catalogue: each pack's product id, US-dollar price, price text and grant. Every
// pack is granted at once: there is no payment step.
class InAppPurchaseManager {
public:
    static InAppPurchaseManager* sharedInstance();

    // For an item above 11: 0, "IAPUnknownID", an empty text.
    static double getIAPPriceInUSD(StoreItemType item);
    static std::string getIAPID(StoreItemType item);
    static std::wstring getIAPDefaultPriceStringInUSD(StoreItemType item);
    // The item of a product id, letters compared without case; StoreItemTypeNone when none.
    static StoreItemType getIAPItemTypeFromIAPID(const char* id);

    // The price text to show: the one the store platform reported for the pack, else the
    // default; at most 256 UTF-16 units, cut before the first character beyond them.
    std::string getIAPItemPriceUTF8String(StoreItemType item) const;
    // Where a store platform reports the localized price text of a product.
    void setLocalizedPrice(const std::string& id, const std::wstring& text) { localizedPrices_[id] = text; }

    // The grant of a pack: the first one removes ads for good, then its power-ups.
    void onItemPurchaseSuccess(StoreItemType item);
    // The first step of every grant, for the grants that add counts of their own.
    static void onAnyPackGranted();

    // A price text as shown: the copy rule of getIAPItemPriceUTF8String.
    static std::string toDisplayedUTF8(const std::wstring& text);

    // For prices drawn with digit pictures: each drawable character's frame name and advance
    // width, for digits digitWidth wide drawn at `scale`.
    static void updatePriceCharactersInfo(std::map<wchar_t, float>& widths, std::map<wchar_t, std::string>& frames,
                                          float digitWidth, float scale);
    // Drops the zeros that end a decimal fraction, and its point when nothing is left after it
    // ("1.50" -> "1.5", "2.00" -> "2"); a text without a point keeps its zeros.
    static void removePriceLabelTraillingUnneededChars(std::vector<wchar_t>& characters);

private:
    InAppPurchaseManager() = default;

    std::map<std::string, std::wstring> localizedPrices_;
};
