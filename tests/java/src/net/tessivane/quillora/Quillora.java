package net.tessivane.quillora;

import java.io.ByteArrayOutputStream;
import java.util.HashMap;
import net.tessivane.testing.Recorder;

public final class Quillora {
    private Quillora() {}

    public static float[] getTopCutoutAreaRectFactor() {
        Recorder.record("Quillora", "getTopCutoutAreaRectFactor");
        return Answers.floats("Quillora.getTopCutoutAreaRectFactor");
    }

    public static String getAppVersionJNI() {
        Recorder.record("Quillora", "getAppVersionJNI");
        return Recorder.answer("Quillora.getAppVersionJNI");
    }

    public static void processURLLoaderRequestJNI(String url, HashMap<String, String> result,
            ByteArrayOutputStream body) {
        Recorder.record("Quillora", "processURLLoaderRequestJNI", url);
        if (!Answers.desktopTransfer("processURLLoaderRequestJNI",
                new Class<?>[] {String.class, HashMap.class, ByteArrayOutputStream.class}, url, result, body)) {
            Answers.transfer("Quillora.processURLLoaderRequestJNI", result, body);
        }
    }

    public static void processURLLoaderPostRequestJNI(String url, HashMap<String, String> headers, String postBody,
            HashMap<String, String> result, ByteArrayOutputStream body) {
        Recorder.record("Quillora", "processURLLoaderPostRequestJNI", url, headers, postBody);
        if (!Answers.desktopTransfer("processURLLoaderPostRequestJNI",
                new Class<?>[] {String.class, HashMap.class, String.class, HashMap.class, ByteArrayOutputStream.class},
                url, headers, postBody, result, body)) {
            Answers.transfer("Quillora.processURLLoaderPostRequestJNI", result, body);
        }
    }

    public static String getStoredKeyJni(String name) {
        Recorder.record("Quillora", "getStoredKeyJni", name);
        return Recorder.answer("Quillora.getStoredKeyJni");
    }

    /** A store that succeeds is what later reads answer, as a real key storage would. */
    public static boolean storeKeyJni(String name, String value) {
        Recorder.record("Quillora", "storeKeyJni", name, value);
        boolean stored = Answers.bool("Quillora.storeKeyJni");
        if (stored) {
            Recorder.setAnswer("Quillora.getStoredKeyJni", value);
        }
        return stored;
    }

    static native void nativeOnWindowLoseFocus();

    static native void nativeOnWindowGetFocus();

    static native void nativeOnBackKeyPressed();
}
