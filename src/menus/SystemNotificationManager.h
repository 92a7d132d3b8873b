#pragma once

#include <string>
#include <vector>

// Local notifications: the reminder that the next free spin is ready.
class SystemNotificationManager {
public:
    // Created on first use with the eight reminder texts.
    static SystemNotificationManager* sharedInstance();

    // Cancels any pending reminder, then schedules one with a text picked at random.
    void tryToScheduleNewDailyGiftReadyNotification(double seconds);
    bool isNotificationAllowed() const;
    void requestToSendNotification();
    bool needAskUserPermissionToSendNotification() const;
    void showAskUserPermissionDialog() {}
    void cancelAllPendingLocalNotifications();

    const std::vector<std::string>& getNotificationTexts() const { return notificationTexts_; }

private:
    SystemNotificationManager();

    std::vector<std::string> notificationTexts_;
};
