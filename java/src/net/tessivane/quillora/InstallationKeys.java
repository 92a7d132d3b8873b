package net.tessivane.quillora;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * Short named texts kept per installation (the settings cipher's key), each in its own file
 * "<name>.key" in the document directory that only the user may read.
 */
final class InstallationKeys {
    private static final int MAX_NAME_LENGTH = 64;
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
        if (!isPlainName(name)) {
            return null;
        }
        return DesktopFiles.dataDir().resolve(name + ".key");
    }

    // The name becomes a file name: nothing that could leave the directory. Checked by hand: the
    // first key is read at launch, where compiling a pattern costs several milliseconds.
    private static boolean isPlainName(String name) {
        if (name == null || name.isEmpty() || name.length() > MAX_NAME_LENGTH) {
            return false;
        }
        for (int i = 0; i < name.length(); i++) {
            char c = name.charAt(i);
            boolean plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
                    || c == '-';
            if (!plain) {
                return false;
            }
        }
        return true;
    }
}
