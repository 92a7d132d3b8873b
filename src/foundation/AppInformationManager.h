#pragma once

#include <string>

// The app's version and identity as the platform reports them.
class AppInformationManager {
public:
    static AppInformationManager* sharedInstance();

    // Asked afresh on every call.
    std::string getCurrentVersionString() const;

private:
    AppInformationManager() = default;
};
