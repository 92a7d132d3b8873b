package net.tessivane.testing;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;

/** Loads the real desktop Java side beside the doubles, through a loader of its own. */
public final class DesktopClasses {
    private static URLClassLoader loader;

    private DesktopClasses() {}

    /** The class {@code name} of the jar at {@code jarPath}, or null. */
    public static synchronized Class<?> load(String jarPath, String name) {
        try {
            if (loader == null) {
                // The platform loader as parent: java.net.http is not visible to the boot loader.
                loader = new URLClassLoader(new URL[] {new File(jarPath).toURI().toURL()},
                        ClassLoader.getPlatformClassLoader());
            }
            return loader.loadClass(name);
        } catch (ClassNotFoundException | MalformedURLException e) {
            return null;
        }
    }
}
