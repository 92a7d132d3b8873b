/*
 * Turns an event name and an optional string map into a call of a static Java method through JNI.
 * The three logEvent forms all end in logEventToJavaClass, which makes and releases the Java
 * references.
 */
#include "src/foundation/FlurryProxy.h"

#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JniMap.h"

void FlurryProxy::logEvent(const char* name)
{
    logEventToJavaClass("AnalyticsFlurry", name, nullptr);
}

void FlurryProxy::logEvent(const char* name, const Parameters& params)
{
    logEventToJavaClass("AnalyticsFlurry", name, &params);
}

void FlurryProxy::logEvent(const char* name, const Parameters* params, bool)
{
    logEventToJavaClass("AnalyticsFlurry", name, params);
}

void FlurryProxy::logEventToJavaClass(const char* className, const char* name, const Parameters* params)
{
    if (name == nullptr) {
        return;
    }
    const std::string classPath = std::string("net/tessivane/quillora/") + className;
    // Has to agree with the arguments passed below. An empty map still takes the Hashtable form; a
    // null pointer takes the short one.
    const char* signature = params != nullptr ? "(Ljava/lang/String;Ljava/util/Hashtable;)V" : "(Ljava/lang/String;)V";
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, classPath.c_str(), "logEventJni", signature)) {
        return;
    }
    JNIEnv* env = info.env;
    jstring javaName = engine::JniConvert::newJavaString(env, name);
    jobject table = params != nullptr ? engine::JniMap::newMap(env, "java/util/Hashtable", *params) : nullptr;
    if (javaName != nullptr && (params == nullptr || table != nullptr)) {
        // JNI forbids most calls while an exception is pending, so one is cleared before the call
        // and another after it.
        engine::JniHelper::clearException(env);
        if (table != nullptr) {
            env->CallStaticVoidMethod(info.classID, info.methodID, javaName, table);
        } else {
            env->CallStaticVoidMethod(info.classID, info.methodID, javaName);
        }
        engine::JniHelper::clearException(env);
    }
    // Freed at once, since a native thread that does not return to Java would pile up local
    // references.
    if (table != nullptr) {
        env->DeleteLocalRef(table);
    }
    if (javaName != nullptr) {
        env->DeleteLocalRef(javaName);
    }
    env->DeleteLocalRef(info.classID);
}
