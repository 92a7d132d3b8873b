#pragma once

#include "src/foundation/FlurryProxy.h"

// A sink for debug events that keeps nothing.
class FabricProxy {
public:
    static void logEvent(const char*, const FlurryProxy::Parameters&) {}
};
