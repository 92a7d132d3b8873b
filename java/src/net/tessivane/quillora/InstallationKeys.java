package net.tessivane.quillora;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.regex.Pattern;

/**
 * Short named texts kept per installation (the settings cipher's key), each in its own file
 * "<name>.key" in the document directory that only the user may read.
 */
final class InstallationKeys {
    // The name becomes a file name: nothing that could leave the directory.
    private static final Pattern NAME = Pattern.compile("[A-Za-z0-9_-]{1,64}");
    private static final int MAX_LENGTH = 4096;

    private InstallationKeys() {}

    static String get(String name) {
        Path file = file(name);
        if (file == null || !Files.isRegularFile(file)) {
            return null;
        }
        try {
            if (Files.size(file) > MAX_LENGTH) {
                return null;
            }
            return new String(Files.readAllBytes(file), StandardCharsets.UTF_8);
        } catch (IOException | RuntimeException e) {
            return null;
        }
    }

    static boolean store(String name, String value) {
        Path file = file(name);
        if (file == null || value == null || value.length() > MAX_LENGTH) {
            return false;
        }
        return DesktopFiles.writePrivate(file, value);
    }

    private static Path file(String name) {
        if (name == null || !NAME.matcher(name).matches()) {
            return null;
        }
        return DesktopFiles.dataDir().resolve(name + ".key");
    }
}
