#include "engine/platform/Device.h"

namespace engine {

namespace {
int dotsPerInch = 160;
} // namespace

int Device::getDPI()
{
    return dotsPerInch;
}

void Device::setDPI(int dpi)
{
    if (dpi > 0)
        dotsPerInch = dpi;
}

} // namespace engine
