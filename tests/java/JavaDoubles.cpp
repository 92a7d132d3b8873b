#include "java/JavaDoubles.h"

#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"

#include <mutex>

using engine::JniConvert;
using engine::JniHelper;
using engine::JniMethodInfo;

namespace {

constexpr const char* kRecorder = "net/tessivane/testing/Recorder";

// Calls a static method of the recorder with string arguments; false when it cannot be found.
template <typename... Strings>
bool callRecorder(const char* method, const char* signature, const Strings&... arguments)
{
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kRecorder, method, signature)) {
        return false;
    }
    jstring javaArguments[] = {JniConvert::newJavaString(info.env, arguments)..., nullptr};
    if constexpr (sizeof...(arguments) == 0) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID);
    } else {
        static_assert(sizeof...(arguments) == 2);
        info.env->CallStaticVoidMethod(info.classID, info.methodID, javaArguments[0], javaArguments[1]);
    }
    JniHelper::clearException(info.env);
    for (jstring argument : javaArguments) {
        if (argument != nullptr) {
            info.env->DeleteLocalRef(argument);
        }
    }
    info.env->DeleteLocalRef(info.classID);
    return true;
}

} // namespace

void JavaDoubles::reset() { callRecorder("reset", "()V"); }

std::vector<std::string> JavaDoubles::calls()
{
    std::vector<std::string> result;
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kRecorder, "calls", "()[Ljava/lang/String;")) {
        return result;
    }
    auto array = static_cast<jobjectArray>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    JniHelper::clearException(info.env);
    jsize length = array != nullptr ? info.env->GetArrayLength(array) : 0;
    for (jsize i = 0; i < length; ++i) {
        auto text = static_cast<jstring>(info.env->GetObjectArrayElement(array, i));
        result.push_back(JniConvert::toStdString(info.env, text));
        info.env->DeleteLocalRef(text);
    }
    if (array != nullptr) {
        info.env->DeleteLocalRef(array);
    }
    info.env->DeleteLocalRef(info.classID);
    return result;
}

int JavaDoubles::callCount()
{
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kRecorder, "callCount", "()I")) {
        return -1;
    }
    jint count = info.env->CallStaticIntMethod(info.classID, info.methodID);
    JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return count;
}

void JavaDoubles::setKeepCalls(bool keep)
{
    JniMethodInfo info;
    if (JniHelper::getStaticMethodInfo(info, kRecorder, "setKeepCalls", "(Z)V")) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jboolean>(keep));
        JniHelper::clearException(info.env);
        info.env->DeleteLocalRef(info.classID);
    }
}

void JavaDoubles::setAnswer(const std::string& key, const std::string& value)
{
    callRecorder("setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
}

void JavaDoubles::setNativeCallback(const std::string& key, const std::string& className,
                                    const std::string& nativeMethod, const std::string& intArgument)
{
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kRecorder, "setNativeCallback",
                                        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")) {
        return;
    }
    JNIEnv* env = info.env;
    jstring texts[] = {JniConvert::newJavaString(env, key), JniConvert::newJavaString(env, className),
                       JniConvert::newJavaString(env, nativeMethod),
                       intArgument.empty() ? nullptr : JniConvert::newJavaString(env, intArgument)};
    env->CallStaticVoidMethod(info.classID, info.methodID, texts[0], texts[1], texts[2], texts[3]);
    JniHelper::clearException(env);
    for (jstring text : texts) {
        if (text != nullptr) {
            env->DeleteLocalRef(text);
        }
    }
    env->DeleteLocalRef(info.classID);
}

long long JavaDoubles::usedHeapAfterGc()
{
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kRecorder, "usedHeapAfterGc", "()J")) {
        return -1;
    }
    jlong used = info.env->CallStaticLongMethod(info.classID, info.methodID);
    JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return used;
}

jclass JavaDoubles::desktopClass(JNIEnv* env, const char* binaryName)
{
    // One loader for the process, so static state of the desktop classes persists across tests.
    static std::mutex mutex;
    static jobject loader = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    if (loader == nullptr) {
        jclass fileClass = env->FindClass("java/io/File");
        jclass uriClass = env->FindClass("java/net/URI");
        jclass urlClass = env->FindClass("java/net/URL");
        jclass loaderClass = env->FindClass("java/net/URLClassLoader");
        jclass classLoaderClass = env->FindClass("java/lang/ClassLoader");
        jstring path = JniConvert::newJavaString(env, QUILLORA_JAVA_JAR);
        jobject file = env->NewObject(fileClass, env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"), path);
        jobject uri = env->CallObjectMethod(file, env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;"));
        jobject url = env->CallObjectMethod(uri, env->GetMethodID(uriClass, "toURL", "()Ljava/net/URL;"));
        jobjectArray urls = env->NewObjectArray(1, urlClass, url);
        // The platform loader as parent: java.net.http is not visible to the boot loader.
        jobject platform = env->CallStaticObjectMethod(
            classLoaderClass, env->GetStaticMethodID(classLoaderClass, "getPlatformClassLoader", "()Ljava/lang/ClassLoader;"));
        jobject created = env->NewObject(
            loaderClass, env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V"), urls, platform);
        if (JniHelper::clearException(env) || created == nullptr) {
            return nullptr;
        }
        loader = env->NewGlobalRef(created);
        for (jobject local : {static_cast<jobject>(fileClass), static_cast<jobject>(uriClass),
                              static_cast<jobject>(urlClass), static_cast<jobject>(loaderClass),
                              static_cast<jobject>(classLoaderClass), static_cast<jobject>(path), file, uri, url,
                              static_cast<jobject>(urls), platform, created}) {
            env->DeleteLocalRef(local);
        }
    }
    jclass classLoaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass = env->GetMethodID(classLoaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = JniConvert::newJavaString(env, binaryName);
    auto result = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
    JniHelper::clearException(env);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(classLoaderClass);
    return result;
}
