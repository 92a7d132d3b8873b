package net.tessivane.quillora;

import java.util.Map;
import java.util.TreeMap;

/** One-line JSON objects for the desktop's logs. */
final class JsonLine {
    private final StringBuilder text = new StringBuilder("{");

    JsonLine put(String key, String value) {
        separate();
        quote(key);
        text.append(':');
        quote(value);
        return this;
    }

    JsonLine put(String key, long value) {
        separate();
        quote(key);
        text.append(':').append(value);
        return this;
    }

    /** The map's entries as a nested object, keys in ascending order. */
    JsonLine put(String key, Map<?, ?> values) {
        separate();
        quote(key);
        JsonLine nested = new JsonLine();
        for (Map.Entry<String, String> entry : sorted(values).entrySet()) {
            nested.put(entry.getKey(), entry.getValue());
        }
        text.append(':').append(nested);
        return this;
    }

    @Override
    public String toString() {
        return text + "}";
    }

    private static TreeMap<String, String> sorted(Map<?, ?> values) {
        TreeMap<String, String> result = new TreeMap<>();
        for (Map.Entry<?, ?> entry : values.entrySet()) {
            result.put(String.valueOf(entry.getKey()), String.valueOf(entry.getValue()));
        }
        return result;
    }

    private void separate() {
        if (text.length() > 1) {
            text.append(',');
        }
    }

    private void quote(String value) {
        if (value == null) {
            text.append("null");
            return;
        }
        text.append('"');
        for (int i = 0; i < value.length(); i++) {
            char c = value.charAt(i);
            switch (c) {
                case '"': text.append("\\\""); break;
                case '\\': text.append("\\\\"); break;
                case '\n': text.append("\\n"); break;
                case '\r': text.append("\\r"); break;
                case '\t': text.append("\\t"); break;
                default:
                    if (c < 0x20) {
                        text.append(String.format("\\u%04x", (int) c));
                    } else {
                        text.append(c);
                    }
            }
        }
        text.append('"');
    }
}
