/*
 * Folds numbers into a running hash from the lowest byte up, so the result depends on the order of
 * the calls but not on the machine's byte order.
 */
#include "src/playfield/StateDigest.h"

#include <cmath>
#include <limits>

void StateDigest::add(int64_t value)
{
    const auto bits = static_cast<uint64_t>(value);
    for (int byte = 0; byte < 8; ++byte) {
        hash_ ^= (bits >> (8 * byte)) & 0xFFu;
        hash_ *= 1099511628211ull;
    }
}

void StateDigest::add(float value, float step)
{
    const double steps = static_cast<double>(value) / static_cast<double>(step);
    // The bound keeps llround inside the 64-bit range, which ends near 9.22e18.
    if (!std::isfinite(steps) || std::fabs(steps) > 9.0e18) {
        add(std::numeric_limits<int64_t>::min());
        return;
    }
    add(static_cast<int64_t>(std::llround(steps)));
}
