#pragma once

#include <map>
#include <string>

// Facebook login and the player's Facebook identity.
class FacebookManager {
public:
    // Created on first use; makes no Java call and starts no login.
    static FacebookManager* sharedInstance();

    // Events go nowhere on this platform.
    void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters);

private:
    FacebookManager() = default;
};
