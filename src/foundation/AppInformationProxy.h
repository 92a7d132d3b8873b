#pragma once

#include <string>

// The Java side's answers about the app.
class AppInformationProxy {
public:
    // Empty when the Java method is missing or answers null.
    static std::string getAppVerionString();
    static std::string getBundleID() { return std::string(); }
    static std::string getAppBuildVersionString() { return std::string(); }
};
