package net.tessivane.quillora;

import java.util.Hashtable;

/** Attribution events; the desktop writes them to the analytics log. */
public final class AppsFlyerProxy {
    private AppsFlyerProxy() {}

    public static void logEventJni(String event) {
        AnalyticsLog.append("AppsFlyerProxy", event, null);
    }

    public static void logEventJni(String event, Hashtable<?, ?> parameters) {
        AnalyticsLog.append("AppsFlyerProxy", event, parameters);
    }
}
