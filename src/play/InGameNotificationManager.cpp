#include "src/play/InGameNotificationManager.h"

InGameNotificationManager::InGameNotificationManager(VortelGameDirector* director) : director_(director) {}

void InGameNotificationManager::showVortelWindUnlockNotification() {}
void InGameNotificationManager::showLaserAimUnlockNotification() {}
