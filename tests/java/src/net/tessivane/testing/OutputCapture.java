package net.tessivane.testing;

import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

/** Captures what Java code prints to System.out and System.err. */
public final class OutputCapture {
    private static PrintStream savedOut;
    private static PrintStream savedErr;
    private static ByteArrayOutputStream captured;

    private OutputCapture() {}

    public static synchronized void start() {
        if (captured != null) {
            return;
        }
        savedOut = System.out;
        savedErr = System.err;
        captured = new ByteArrayOutputStream();
        PrintStream capture = new PrintStream(captured, true, StandardCharsets.UTF_8);
        System.setOut(capture);
        System.setErr(capture);
    }

    /** Restores the streams and returns what was printed meanwhile. */
    public static synchronized String stop() {
        if (captured == null) {
            return "";
        }
        System.setOut(savedOut);
        System.setErr(savedErr);
        String text = captured.toString(StandardCharsets.UTF_8);
        captured = null;
        return text;
    }
}
