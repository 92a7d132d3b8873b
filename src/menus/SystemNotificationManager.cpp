#include "src/menus/SystemNotificationManager.h"

SystemNotificationManager* SystemNotificationManager::sharedInstance()
{
    static SystemNotificationManager* instance = new SystemNotificationManager();
    return instance;
}
