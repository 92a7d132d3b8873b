package net.tessivane.quillora;

import java.util.Hashtable;
import net.tessivane.testing.Recorder;

public final class AnalyticsFlurry {
    private AnalyticsFlurry() {}

    public static void logEventJni(String event) {
        Recorder.record("AnalyticsFlurry", "logEventJni", event);
    }

    public static void logEventJni(String event, Hashtable<?, ?> parameters) {
        Recorder.record("AnalyticsFlurry", "logEventJni", event, parameters);
    }
}
