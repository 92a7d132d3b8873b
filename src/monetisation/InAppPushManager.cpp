/*
 * Hands out one shared manager for in-app push messages, whose show request does nothing here.
 */
#include "src/monetisation/InAppPushManager.h"

#include "engine/base/SingletonSlot.h"

InAppPushManager* InAppPushManager::sharedInstance()
{
    static engine::SingletonSlot<InAppPushManager> instance;
    return instance.get([] { return new InAppPushManager(); });
}

void InAppPushManager::tryToShowInAppPushMessage(const InAppPushInfo&) {}
