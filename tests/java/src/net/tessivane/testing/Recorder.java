package net.tessivane.testing;

import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import net.tessivane.engine.EngineRenderer;

/**
 * What the recording doubles were asked, and what they answer. Tests drive it from C++: a call
 * key is "Class.method"; an answer is text the double parses; a native callback is fired by the
 * double right after the call was recorded.
 */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Map<String, String[]> callbacks = new HashMap<>();
    private static int callCount;
    private static boolean keepCalls = true;

    private Recorder() {}

    public static void record(String className, String method, Object... arguments) {
        String key = className + "." + method;
        String[] callback;
        synchronized (Recorder.class) {
            callCount++;
            if (keepCalls) {
                StringBuilder text = new StringBuilder(key).append('(');
                for (int i = 0; i < arguments.length; i++) {
                    text.append(i > 0 ? ", " : "").append(describe(arguments[i]));
                }
                calls.add(text.append(')').toString());
            }
            callback = callbacks.get(key);
        }
        if (callback != null) {
            invokeNative(callback[0], callback[1], callback[2]);
        }
    }

    public static synchronized String answer(String key) {
        return answers.get(key);
    }

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        callbacks.clear();
        callCount = 0;
        keepCalls = true;
    }

    public static synchronized String[] calls() {
        return calls.toArray(new String[0]);
    }

    public static synchronized int callCount() {
        return callCount;
    }

    public static synchronized void setKeepCalls(boolean keep) {
        keepCalls = keep;
    }

    public static synchronized void setAnswer(String key, String value) {
        answers.put(key, value);
    }

    /** After each call of {@code key}, calls the static native {@code className.nativeMethod}, with
     *  {@code intArgument} as its one int argument unless it is null. */
    public static synchronized void setNativeCallback(String key, String className, String nativeMethod,
            String intArgument) {
        callbacks.put(key, new String[] {className, nativeMethod, intArgument});
    }

    /** Records "Queued.text()" once the engine runs the queued event. */
    public static void queueRecord(String text) {
        EngineRenderer.queueEvent(() -> record("Queued", text));
    }

    /** The heap in use after a full collection, for leak checks. */
    public static long usedHeapAfterGc() {
        Runtime runtime = Runtime.getRuntime();
        for (int i = 0; i < 3; i++) {
            System.gc();
        }
        return runtime.totalMemory() - runtime.freeMemory();
    }

    private static void invokeNative(String className, String nativeMethod, String intArgument) {
        try {
            Class<?> target = Class.forName("net.tessivane.quillora." + className);
            if (intArgument == null) {
                Method method = target.getDeclaredMethod(nativeMethod);
                method.setAccessible(true);
                method.invoke(null);
            } else {
                Method method = target.getDeclaredMethod(nativeMethod, int.class);
                method.setAccessible(true);
                method.invoke(null, Integer.parseInt(intArgument));
            }
        } catch (ReflectiveOperationException | RuntimeException | LinkageError e) {
            synchronized (Recorder.class) {
                calls.add("callback failed: " + className + "." + nativeMethod + ": " + e);
            }
        }
    }

    private static String describe(Object argument) {
        if (argument instanceof Map) {
            TreeMap<String, String> sorted = new TreeMap<>();
            for (Map.Entry<?, ?> entry : ((Map<?, ?>) argument).entrySet()) {
                sorted.put(String.valueOf(entry.getKey()), String.valueOf(entry.getValue()));
            }
            return sorted.toString();
        }
        return String.valueOf(argument);
    }
}
