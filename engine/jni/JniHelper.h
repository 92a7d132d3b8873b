#pragma once

#include "engine/jni/JniMethodInfo.h"

#include <jni.h>

namespace engine {

// The process's Java VM and the JNI environment of each thread. Without a VM every lookup
// fails, so callers run their "no such Java class" path.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread when it is not attached yet; a thread
    // attached here is detached when it ends. Null without a VM.
    static JNIEnv* getEnv();

    // Looks up a static method; on failure clears the pending Java exception and returns false.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);
    // The same for an instance method.
    static bool getMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                              const char* signature);

    // A new instance made by the class's no-argument constructor (local reference), or null with
    // no exception pending.
    static jobject newObject(JNIEnv* env, const char* classPath);

    // Clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);

    // Calls a static "()V" method; false when it is missing or threw (the exception is cleared).
    static bool callStaticVoidMethod(const char* classPath, const char* methodName);

private:
    static bool lookUp(JniMethodInfo& info, const char* classPath, const char* methodName, const char* signature,
                       bool isStatic);
};

} // namespace engine
