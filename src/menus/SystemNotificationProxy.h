#pragma once

#include <functional>
#include <string>

// The Java side's local notifications (NotificationProxy). This platform needs no permission,
// so the permission questions answer "allowed" and ask nothing.
class SystemNotificationProxy {
public:
    static void requestToSendNotification() {}
    static bool isNotificationAllowed() { return true; }
    static bool needAskUserPermissionToSendNotification() { return false; }
    static void showAskUserPermissionDialog(const std::function<void()>&, const std::function<void()>&) {}

    static void cancelAllPendingLocalNotifications();
    // The delay goes to Java as whole seconds, the fraction dropped.
    static void scheduleLocalNotificationWhenNewDailyGiftIsReady(double seconds, const std::string& text);
};
