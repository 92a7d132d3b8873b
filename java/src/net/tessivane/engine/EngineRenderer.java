package net.tessivane.engine;

/** The engine's renderer: the surface callbacks and the way onto the rendering thread. */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeInit(int width, int height);

    public static native void nativeOnSurfaceChanged(int width, int height);

    /** Runs {@code event} on the rendering thread at the start of a coming frame. */
    public static void queueEvent(Runnable event) {
        nativeQueueEvent(event);
    }

    private static native void nativeQueueEvent(Runnable event);
}
