#pragma once

#include <map>
#include <string>

// Carries analytics events to the Java class "AnalyticsFlurry". Stateless; a missing Java
// class or method makes every call a silent no-op.
class FlurryProxy {
public:
    using Parameters = std::map<std::string, std::string>;

    static void initialize() {}
    static void logEvent(const char* name);
    // Sent with the map, also when it is empty.
    static void logEvent(const char* name, const Parameters& params);
    static void logEvent(const char* name, const Parameters* params, bool timed);
    // Timed events are sent as plain events when they start; their ends are not sent.
    static void logTimedEventStart(const char* name) { logEvent(name); }
    static void logTimedEventStart(const char* name, const Parameters& params) { logEvent(name, params); }
    static void logTimedEventEnd(const char*) {}
    static void logTimedEventEnd(const char*, const Parameters&) {}
    static void logEventEnd(const char*, const Parameters&) {}

    // The one call into Java of the analytics bridges: static "logEventJni" of
    // "net/tessivane/quillora/<className>", with a java.util.Hashtable when params is given.
    static void logEventToJavaClass(const char* className, const char* name, const Parameters* params);
};
