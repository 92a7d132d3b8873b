/*
 * Builds and reads Java maps of strings through the java.util.Map interface, so one set of lookups
 * serves different map classes. newMap() creates the object and fills it through put(); put() and
 * get() fetch their method ID through mapMethod() on each call and convert strings with
 * JniConvert. Local references made along the way are deleted before returning, which keeps long
 * loops from filling the VM's local reference table.
 */
#include "engine/jni/JniMap.h"

#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"

namespace engine {

namespace {

jmethodID mapMethod(JNIEnv* env, const char* name, const char* signature)
{
    jclass mapInterface = env->FindClass("java/util/Map");
    if (mapInterface == nullptr) {
        JniHelper::clearException(env);
        return nullptr;
    }
    jmethodID method = env->GetMethodID(mapInterface, name, signature);
    env->DeleteLocalRef(mapInterface);
    JniHelper::clearException(env);
    return method;
}

} // namespace

jobject JniMap::newMap(JNIEnv* env, const char* mapClassPath, const std::map<std::string, std::string>& entries)
{
    jobject map = JniHelper::newObject(env, mapClassPath);
    if (map == nullptr) {
        return nullptr;
    }
    // All or nothing: one entry that fails drops the whole map, so a caller never gets a partly
    // filled one.
    for (const auto& [key, value] : entries) {
        if (!put(env, map, key, value)) {
            env->DeleteLocalRef(map);
            return nullptr;
        }
    }
    return map;
}

bool JniMap::put(JNIEnv* env, jobject map, const std::string& key, const std::string& value)
{
    if (env == nullptr || map == nullptr) {
        return false;
    }
    jmethodID putMethod = mapMethod(env, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    if (putMethod == nullptr) {
        return false;
    }
    jstring javaKey = JniConvert::newJavaString(env, key);
    jstring javaValue = JniConvert::newJavaString(env, value);
    bool stored = false;
    if (javaKey != nullptr && javaValue != nullptr) {
        // Map.put returns the value it replaced, as a new local reference that has to be deleted
        // too.
        jobject previous = env->CallObjectMethod(map, putMethod, javaKey, javaValue);
        stored = !JniHelper::clearException(env);
        if (previous != nullptr) {
            env->DeleteLocalRef(previous);
        }
    }
    if (javaKey != nullptr) {
        env->DeleteLocalRef(javaKey);
    }
    if (javaValue != nullptr) {
        env->DeleteLocalRef(javaValue);
    }
    return stored;
}

std::string JniMap::get(JNIEnv* env, jobject map, const std::string& key, bool* found)
{
    if (found != nullptr) {
        *found = false;
    }
    if (env == nullptr || map == nullptr) {
        return {};
    }
    jmethodID getMethod = mapMethod(env, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    jstring javaKey = getMethod != nullptr ? JniConvert::newJavaString(env, key) : nullptr;
    if (javaKey == nullptr) {
        return {};
    }
    jobject value = env->CallObjectMethod(map, getMethod, javaKey);
    JniHelper::clearException(env);
    env->DeleteLocalRef(javaKey);
    // Null covers an absent key, a key stored with null and a call that threw; found stays false
    // for each.
    if (value == nullptr) {
        return {};
    }
    std::string result;
    jclass stringClass = env->FindClass("java/lang/String");
    // The type is checked before the cast because a Java map can hold objects of other classes.
    if (stringClass != nullptr && env->IsInstanceOf(value, stringClass)) {
        result = JniConvert::toStdString(env, static_cast<jstring>(value));
        if (found != nullptr) {
            *found = true;
        }
    }
    JniHelper::clearException(env);
    if (stringClass != nullptr) {
        env->DeleteLocalRef(stringClass);
    }
    env->DeleteLocalRef(value);
    return result;
}

} // namespace engine
