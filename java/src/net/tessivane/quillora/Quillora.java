package net.tessivane.quillora;

import java.io.ByteArrayOutputStream;
import java.util.HashMap;

/** The activity of the desktop: what the game asks of the platform, and its window callbacks. */
public final class Quillora {
    private Quillora() {}

    /** A desktop window has no display cutout. */
    public static float[] getTopCutoutAreaRectFactor() {
        return null;
    }

    public static String getAppVersionJNI() {
        return BuildInfo.VERSION;
    }

    public static void processURLLoaderRequestJNI(String url, HashMap<String, String> result,
            ByteArrayOutputStream body) {
        HttpTransport.run(url, null, null, result, body);
    }

    public static void processURLLoaderPostRequestJNI(String url, HashMap<String, String> headers, String postBody,
            HashMap<String, String> result, ByteArrayOutputStream body) {
        HttpTransport.run(url, headers, postBody == null ? "" : postBody, result, body);
    }

    /** The text stored under {@code name} for this installation, or null. */
    public static String getStoredKeyJni(String name) {
        return InstallationKeys.get(name);
    }

    /** Stores {@code value} under {@code name}, readable only by the user; false on failure. */
    public static boolean storeKeyJni(String name, String value) {
        return InstallationKeys.store(name, value);
    }

    static native void nativeOnWindowLoseFocus();

    static native void nativeOnWindowGetFocus();

    static native void nativeOnBackKeyPressed();
}
