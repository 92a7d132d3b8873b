package net.tessivane.quillora;

import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.util.HashMap;
import net.tessivane.testing.DesktopClasses;
import net.tessivane.testing.Recorder;

/** How the doubles turn scripted answer texts into return values. */
final class Answers {
    private Answers() {}

    static boolean bool(String key) {
        return "true".equals(Recorder.answer(key));
    }

    /** "0.3,0,0.7,0.05" becomes that array; no answer is null. */
    static float[] floats(String key) {
        String text = Recorder.answer(key);
        if (text == null) {
            return null;
        }
        if (text.isEmpty()) {
            return new float[0];
        }
        String[] parts = text.split(",");
        float[] values = new float[parts.length];
        for (int i = 0; i < parts.length; i++) {
            values[i] = Float.parseFloat(parts[i]);
        }
        return values;
    }

    /** "404:body" reports status 404 with that body; no answer is a failed transfer. */
    static void transfer(String key, HashMap<String, String> result, ByteArrayOutputStream body) {
        String text = Recorder.answer(key);
        if (text == null) {
            return;
        }
        int colon = text.indexOf(':');
        result.put("success", "true");
        result.put("status", colon < 0 ? text : text.substring(0, colon));
        if (colon >= 0) {
            body.writeBytes(text.substring(colon + 1).getBytes(StandardCharsets.UTF_8));
        }
    }

    /** With "Quillora.transport" set to the path of the desktop jar, the desktop activity's real
     *  HTTP transport makes the transfer (against a local fake server); false otherwise. */
    static boolean desktopTransfer(String method, Class<?>[] types, Object... arguments) {
        String jar = Recorder.answer("Quillora.transport");
        Class<?> activity = jar == null ? null : DesktopClasses.load(jar, "net.tessivane.quillora.Quillora");
        if (activity == null) {
            return false;
        }
        try {
            activity.getMethod(method, types).invoke(null, arguments);
            return true;
        } catch (ReflectiveOperationException e) {
            return false;
        }
    }
}
