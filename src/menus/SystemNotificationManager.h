#pragma once

// Local notifications (the daily-gift reminder).
class SystemNotificationManager {
public:
    static SystemNotificationManager* sharedInstance();

    // Asks the platform for permission to notify; this platform needs none.
    void requestToSendNotification() {}

private:
    SystemNotificationManager() = default;
};
