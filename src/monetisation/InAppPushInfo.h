#pragma once

#include <string>

// One message of the game's own to push inside the app: a picture and where it leads.
struct InAppPushInfo {
    std::string imagePath;
    std::string targetURL;
};
