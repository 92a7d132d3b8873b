package net.tessivane.quillora;

import java.util.Map;

/** The desktop's analytics sink: one JSON line per event in "analytics.log". */
final class AnalyticsLog {
    static final String FILE_NAME = "analytics.log";

    private AnalyticsLog() {}

    static void append(String service, String event, Map<?, ?> parameters) {
        JsonLine line = new JsonLine().put("service", service).put("event", event);
        if (parameters != null) {
            line.put("parameters", parameters);
        }
        DesktopFiles.appendLine(FILE_NAME, line.toString());
    }
}
