package net.tessivane.quillora;

import java.util.Hashtable;

/** Game events; the desktop writes them to the analytics log. */
public final class AnalyticsFlurry {
    private AnalyticsFlurry() {}

    public static void logEventJni(String event) {
        AnalyticsLog.append("AnalyticsFlurry", event, null);
    }

    public static void logEventJni(String event, Hashtable<?, ?> parameters) {
        AnalyticsLog.append("AnalyticsFlurry", event, parameters);
    }
}
