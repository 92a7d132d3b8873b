#pragma once

#include "src/foundation/FlurryProxy.h"

// Carries the launch event to the Java class "AppsFlyerProxy".
class AppsFlyerProxy {
public:
    static void logEvent(const char* name, const FlurryProxy::Parameters* params)
    {
        FlurryProxy::logEventToJavaClass("AppsFlyerProxy", name, params);
    }
    static void onAppLaunchUp() { logEvent("app_launch", nullptr); }
};
