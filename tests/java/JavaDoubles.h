#pragma once

#include <string>
#include <utility>
#include <vector>

#include <jni.h>

// Scripts and reads the recording doubles (net.tessivane.testing.Recorder). A call key is
// "Class.method", such as "Quillora.getAppVersionJNI".
class JavaDoubles {
public:
    // Forgets calls, answers and callbacks.
    static void reset();
    // Each call as "Class.method(argument, ...)", maps as "{key=value, ...}".
    static std::vector<std::string> calls();
    static int callCount();
    // Stop keeping call texts (only the count grows), for long loops.
    static void setKeepCalls(bool keep);
    static void setAnswer(const std::string& key, const std::string& value);
    // The activity double's HTTP methods then run the desktop side's real transport (until reset).
    static void useDesktopHttpTransport();
    // After every call of `key` the double calls the static native `nativeMethod` of
    // net.tessivane.quillora.`className`, with one int argument unless `intArgument` is empty.
    static void setNativeCallback(const std::string& key, const std::string& className, const std::string& nativeMethod,
                                  const std::string& intArgument = {});
    // Java heap in use after a full collection.
    static long long usedHeapAfterGc();

    // A class of the real desktop Java side (quillora-java.jar), loaded by a loader of its own
    // beside the doubles; a local reference, or null.
    static jclass desktopClass(JNIEnv* env, const char* binaryName);
    // Every native method the real desktop Java side declares, as {class path, method name}
    // ({"net/tessivane/quillora/Quillora", "nativeOnBackKeyPressed"}); empty when the jar
    // cannot be read.
    static std::vector<std::pair<std::string, std::string>> desktopNativeMethods(JNIEnv* env);
};
