package net.tessivane.quillora;

import java.util.Hashtable;
import net.tessivane.testing.Recorder;

public final class AppsFlyerProxy {
    private AppsFlyerProxy() {}

    public static void logEventJni(String event) {
        Recorder.record("AppsFlyerProxy", "logEventJni", event);
    }

    public static void logEventJni(String event, Hashtable<?, ?> parameters) {
        Recorder.record("AppsFlyerProxy", "logEventJni", event, parameters);
    }
}
