/*
 * Picks the words of the free spin reminder and passes the scheduling on to
 * SystemNotificationProxy, which does the platform work. The texts are filled in once by the
 * constructor and only read afterwards. The remaining methods hand their question or request
 * straight to the proxy.
 */
#include "src/menus/SystemNotificationManager.h"

#include "engine/base/SingletonSlot.h"
#include "engine/platform/Random.h"
#include "src/menus/SystemNotificationProxy.h"

SystemNotificationManager* SystemNotificationManager::sharedInstance()
{
    static engine::SingletonSlot<SystemNotificationManager> instance;
    return instance.get([] { return new SystemNotificationManager(); });
}

SystemNotificationManager::SystemNotificationManager()
    : notificationTexts_{
          "Hey! Take this free Spin and get your game on!\u2764\U0001F609",
          "A free Spin has delivered!! Open the game and grab it now!\U0001F60B",
          "Your free Spin has arrived! Don't miss out!\U0001F60B",
          "SURPRISE!! Tap here will get a free Spin!\U0001F601",
          "Quillora is calling you back, open now and claim your free Spin!\U0001F618",
          "Hey! Here is a free Spin gift for you!\U0001F609",
          "A free Spin is awaiting! Open the game and enjoy it now!\u2764",
          "The daily Spin is ready! Play it now to earn a free booster!\U0001F61D",
      }
{
}

// The permission check comes first, so a refusal would leave a reminder that is already pending
// untouched.
void SystemNotificationManager::tryToScheduleNewDailyGiftReadyNotification(double seconds)
{
    if (!SystemNotificationProxy::isNotificationAllowed())
        return;
    // Cancelling before scheduling keeps repeated calls from piling up reminders.
    SystemNotificationProxy::cancelAllPendingLocalNotifications();
    // The remainder keeps the index inside the list: with eight texts a random 21 gives 21 % 8 =
    // 5, the sixth text. The list must not become empty, as that would divide by zero.
    const unsigned index = engine::Random::systemRandom() % static_cast<unsigned>(notificationTexts_.size());
    SystemNotificationProxy::scheduleLocalNotificationWhenNewDailyGiftIsReady(seconds, notificationTexts_[index]);
}

bool SystemNotificationManager::isNotificationAllowed() const
{
    return SystemNotificationProxy::isNotificationAllowed();
}

void SystemNotificationManager::requestToSendNotification()
{
    SystemNotificationProxy::requestToSendNotification();
}

bool SystemNotificationManager::needAskUserPermissionToSendNotification() const
{
    return SystemNotificationProxy::needAskUserPermissionToSendNotification();
}

void SystemNotificationManager::cancelAllPendingLocalNotifications()
{
    SystemNotificationProxy::cancelAllPendingLocalNotifications();
}
