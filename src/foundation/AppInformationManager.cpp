#include "src/foundation/AppInformationManager.h"

AppInformationManager* AppInformationManager::sharedInstance()
{
    static AppInformationManager* instance = new AppInformationManager();
    return instance;
}

std::string AppInformationManager::getCurrentVersionString() const
{
    // Until the Java bridge answers, the version is what a platform without it reports.
    return std::string();
}
