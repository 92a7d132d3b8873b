package net.tessivane.testing;

import java.io.File;
import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;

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

    /**
     * The classes {@code names} of the jar, from a loader of their own made for this call, so
     * their static state starts afresh; null when one cannot be loaded.
     */
    public static Class<?>[] loadFresh(String jarPath, String[] names) {
        try {
            @SuppressWarnings("resource") // lives as long as its classes
            URLClassLoader fresh = new URLClassLoader(new URL[] {new File(jarPath).toURI().toURL()},
                    ClassLoader.getPlatformClassLoader());
            Class<?>[] classes = new Class<?>[names.length];
            for (int i = 0; i < names.length; ++i) {
                classes[i] = fresh.loadClass(names[i]);
            }
            return classes;
        } catch (ClassNotFoundException | MalformedURLException e) {
            return null;
        }
    }

    /**
     * Every native method the classes of the jar declare, as "package/Class method", or null
     * when the jar cannot be read.
     */
    public static String[] nativeMethods(String jarPath) {
        List<String> natives = new ArrayList<>();
        try (JarFile jar = new JarFile(jarPath)) {
            for (Enumeration<JarEntry> entries = jar.entries(); entries.hasMoreElements();) {
                String entry = entries.nextElement().getName();
                if (!entry.endsWith(".class")) {
                    continue;
                }
                String path = entry.substring(0, entry.length() - ".class".length());
                Class<?> declaring = load(jarPath, path.replace('/', '.'));
                if (declaring == null) {
                    return null;
                }
                for (Method method : declaring.getDeclaredMethods()) {
                    if (Modifier.isNative(method.getModifiers())) {
                        natives.add(path + " " + method.getName());
                    }
                }
            }
        } catch (IOException e) {
            return null;
        }
        return natives.toArray(new String[0]);
    }
}
