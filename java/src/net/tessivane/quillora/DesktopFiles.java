package net.tessivane.quillora;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.PosixFilePermissions;

/** The document directory of the desktop and the files the Java side keeps in it. */
final class DesktopFiles {
    private DesktopFiles() {}

    /** The host passes the directory as -Dquillora.dataDir; otherwise the XDG data directory. */
    static Path dataDir() {
        String configured = System.getProperty("quillora.dataDir");
        if (configured != null && !configured.isEmpty()) {
            return Paths.get(configured);
        }
        String xdg = System.getenv("XDG_DATA_HOME");
        Path base = xdg != null && !xdg.isEmpty() ? Paths.get(xdg)
                : Paths.get(System.getProperty("user.home"), ".local", "share");
        return base.resolve("quillora");
    }

    /** Appends one line; failures are reported and otherwise ignored, like a missing service. */
    static synchronized void appendLine(String fileName, String line) {
        try {
            Path dir = dataDir();
            Files.createDirectories(dir);
            Files.write(dir.resolve(fileName), (line + "\n").getBytes(StandardCharsets.UTF_8),
                    StandardOpenOption.CREATE, StandardOpenOption.APPEND, StandardOpenOption.WRITE);
        } catch (IOException | RuntimeException e) {
            System.err.println("Quillora: cannot append to " + fileName + ": " + e.getClass().getSimpleName());
        }
    }

    /** Replaces {@code file} atomically with a file only its owner may read or write. */
    static synchronized boolean writePrivate(Path file, String text) {
        Path temporary = file.resolveSibling(file.getFileName() + ".tmp");
        try {
            Files.createDirectories(file.getParent());
            Files.deleteIfExists(temporary);
            Files.createFile(temporary,
                    PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rw-------")));
            Files.write(temporary, text.getBytes(StandardCharsets.UTF_8), StandardOpenOption.WRITE,
                    StandardOpenOption.SYNC);
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            return true;
        } catch (IOException | RuntimeException e) {
            try {
                Files.deleteIfExists(temporary);
            } catch (IOException ignored) {
                // The temporary stays behind; the old file is intact.
            }
            return false;
        }
    }
}
