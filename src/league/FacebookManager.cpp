#include "src/league/FacebookManager.h"

FacebookManager* FacebookManager::sharedInstance()
{
    static FacebookManager* instance = new FacebookManager();
    return instance;
}

void FacebookManager::logEvent(const std::string&, const std::map<std::string, std::string>&) {}
