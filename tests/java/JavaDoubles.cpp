#include "java/JavaDoubles.h"

#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"

#include <mutex>

using engine::JniConvert;
using engine::JniHelper;
using engine::JniMethodInfo;

namespace {

constexpr const char* kRecorder = "net/tessivane/testing/Recorder";

// Runs `call(env, recorderClass, method)` on a static method of the recorder and releases the
// lookup; `fallback` when the method cannot be found.
template <typename Result, typename Call>
Result withRecorder(const char* method, const char* signature, Result fallback, Call call)
{
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kRecorder, method, signature)) {
        return fallback;
    }
    Result result = call(info.env, info.classID, info.methodID);
    JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return result;
}

// A static void method of the recorder taking strings (null where a text is null).
void callWithStrings(const char* method, const char* signature, std::initializer_list<const char*> texts)
{
    withRecorder(method, signature, false, [&](JNIEnv* env, jclass recorder, jmethodID id) {
        std::vector<jvalue> arguments;
        for (const char* text : texts) {
            jvalue value{};
            value.l = text == nullptr ? nullptr : JniConvert::newJavaString(env, text);
            arguments.push_back(value);
        }
        env->CallStaticVoidMethodA(recorder, id, arguments.data());
        for (const jvalue& value : arguments) {
            if (value.l != nullptr) {
                env->DeleteLocalRef(value.l);
            }
        }
        return true;
    });
}

} // namespace

void JavaDoubles::reset() { callWithStrings("reset", "()V", {}); }

std::vector<std::string> JavaDoubles::calls()
{
    return withRecorder("calls", "()[Ljava/lang/String;", std::vector<std::string>(),
                        [](JNIEnv* env, jclass recorder, jmethodID id) {
                            std::vector<std::string> result;
                            auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(recorder, id));
                            jsize length = array != nullptr ? env->GetArrayLength(array) : 0;
                            for (jsize i = 0; i < length; ++i) {
                                auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
                                result.push_back(JniConvert::toStdString(env, text));
                                env->DeleteLocalRef(text);
                            }
                            if (array != nullptr) {
                                env->DeleteLocalRef(array);
                            }
                            return result;
                        });
}

int JavaDoubles::callCount()
{
    return withRecorder("callCount", "()I", -1, [](JNIEnv* env, jclass recorder, jmethodID id) {
        return static_cast<int>(env->CallStaticIntMethod(recorder, id));
    });
}

void JavaDoubles::setKeepCalls(bool keep)
{
    withRecorder("setKeepCalls", "(Z)V", false, [keep](JNIEnv* env, jclass recorder, jmethodID id) {
        env->CallStaticVoidMethod(recorder, id, static_cast<jboolean>(keep));
        return true;
    });
}

void JavaDoubles::setAnswer(const std::string& key, const std::string& value)
{
    callWithStrings("setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", {key.c_str(), value.c_str()});
}

void JavaDoubles::setNativeCallback(const std::string& key, const std::string& className,
                                    const std::string& nativeMethod, const std::string& intArgument)
{
    callWithStrings("setNativeCallback",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                    {key.c_str(), className.c_str(), nativeMethod.c_str(),
                     intArgument.empty() ? nullptr : intArgument.c_str()});
}

long long JavaDoubles::usedHeapAfterGc()
{
    return withRecorder("usedHeapAfterGc", "()J", -1LL, [](JNIEnv* env, jclass recorder, jmethodID id) {
        return static_cast<long long>(env->CallStaticLongMethod(recorder, id));
    });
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
