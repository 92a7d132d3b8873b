#include "src/monetisation/InAppPurchaseManager.h"

#include "engine/base/SingletonSlot.h"

#include <iterator>

namespace {

// By StoreItemType, 0 to 11.
constexpr const char* kPriceTexts[] = {"$0.99", "$2.99", "$4.99", "$9.99", "$34.99", "$2.99",
                                       "$4.99", "$9.99", "$34.99", "$0.99", "$1.99", "$99.99"};

constexpr size_t kMaxPriceLength = 256;

} // namespace

InAppPurchaseManager* InAppPurchaseManager::sharedInstance()
{
    static engine::SingletonSlot<InAppPurchaseManager> instance;
    return instance.get([] { return new InAppPurchaseManager(); });
}

std::string InAppPurchaseManager::getIAPItemPriceUTF8String(StoreItemType item) const
{
    const int index = static_cast<int>(item);
    if (index < 0 || index >= static_cast<int>(std::size(kPriceTexts)))
        return std::string();
    return std::string(kPriceTexts[index]).substr(0, kMaxPriceLength);
}
