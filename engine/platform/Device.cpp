/*
 * Holds the process-wide dots per inch, which a singleton reset puts back to 160.
 */
#include "engine/platform/Device.h"

#include "engine/base/Singletons.h"

namespace engine {

namespace {
constexpr int kDefaultDotsPerInch = 160;
int dotsPerInch = kDefaultDotsPerInch;
} // namespace

int Device::getDPI()
{
    return dotsPerInch;
}

void Device::setDPI(int dpi)
{
    // The static initializer registers the reset once, on the first call.
    static const bool resetAdded = (Singletons::addReset([] { dotsPerInch = kDefaultDotsPerInch; }), true);
    (void)resetAdded;
    // Zero or less keeps the previous value.
    if (dpi > 0)
        dotsPerInch = dpi;
}

} // namespace engine
