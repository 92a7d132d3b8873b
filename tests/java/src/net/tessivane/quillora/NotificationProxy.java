package net.tessivane.quillora;

import net.tessivane.testing.Recorder;

public final class NotificationProxy {
    private NotificationProxy() {}

    public static void cancelAllDailyFreeGiftNotificationsJNI() {
        Recorder.record("NotificationProxy", "cancelAllDailyFreeGiftNotificationsJNI");
    }

    public static void scheduleLocalNotificationJNI(String text, long delaySeconds) {
        Recorder.record("NotificationProxy", "scheduleLocalNotificationJNI", text, delaySeconds);
    }
}
