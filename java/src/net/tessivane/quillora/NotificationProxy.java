package net.tessivane.quillora;

/** Local notifications; the desktop has none and writes each request to "notifications.log". */
public final class NotificationProxy {
    static final String FILE_NAME = "notifications.log";

    private NotificationProxy() {}

    public static void cancelAllDailyFreeGiftNotificationsJNI() {
        DesktopFiles.appendLine(FILE_NAME, new JsonLine().put("action", "cancelAll").toString());
    }

    public static void scheduleLocalNotificationJNI(String text, long delaySeconds) {
        DesktopFiles.appendLine(FILE_NAME, new JsonLine().put("action", "schedule").put("text", text)
                .put("delaySeconds", delaySeconds).toString());
    }
}
