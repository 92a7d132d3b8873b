/*
 * Drives the Java recording doubles from C++ through static JNI calls. Most methods go through
 * withRecorder, which looks up the recorder's method, runs a lambda on it and cleans up;
 * callWithStrings builds on that for void methods that take only text. The two desktop methods
 * talk to another Java class, DesktopClasses, and so do their own lookup and release. The state
 * that is scripted and read back lives on the Java side, so these methods need a running JVM.
 */
#include "java/JavaDoubles.h"

#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"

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
        // Cleared straight after the call, so the clean-up below runs with no exception pending.
        JniHelper::clearException(env);
        for (const jvalue& value : arguments) {
            // A null text made no Java string, so there is no reference to release.
            if (value.l != nullptr) {
                env->DeleteLocalRef(value.l);
            }
        }
        return true;
    });
}

} // namespace

void JavaDoubles::reset()
{
    callWithStrings("reset", "()V", {});
}

std::vector<std::string> JavaDoubles::calls()
{
    // An empty list means either that no call is kept or that the lookup failed.
    return withRecorder("calls", "()[Ljava/lang/String;", std::vector<std::string>(),
                        [](JNIEnv* env, jclass recorder, jmethodID id) {
                            std::vector<std::string> result;
                            auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(recorder, id));
                            // GetArrayLength must not be called with an exception pending, so this
                            // comes before the array is touched.
                            JniHelper::clearException(env);
                            jsize length = array != nullptr ? env->GetArrayLength(array) : 0;
                            for (jsize i = 0; i < length; ++i) {
                                auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
                                result.push_back(JniConvert::toStdString(env, text));
                                // Released in every round: a long list of calls would otherwise
                                // hold one local reference per entry until the end.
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
    // -1 tells a failed lookup from a recorder that has counted no calls.
    return withRecorder("callCount", "()I", -1, [](JNIEnv* env, jclass recorder, jmethodID id) {
        return static_cast<int>(env->CallStaticIntMethod(recorder, id));
    });
}

void JavaDoubles::setKeepCalls(bool keep)
{
    withRecorder("setKeepCalls", "(Z)V", false, [keep](JNIEnv* env, jclass recorder, jmethodID id) {
        // The argument goes through C varargs, where nothing checks it against the "Z" of the
        // signature.
        env->CallStaticVoidMethod(recorder, id, static_cast<jboolean>(keep));
        JniHelper::clearException(env);
        return true;
    });
}

void JavaDoubles::setAnswer(const std::string& key, const std::string& value)
{
    // The pointers borrow from `key` and `value`, which outlive the call; the texts are copied
    // into Java strings before it is made.
    callWithStrings("setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", {key.c_str(), value.c_str()});
}

void JavaDoubles::useDesktopHttpTransport()
{
    // The switch is an ordinary answer under a key of its own, with the jar's path as its value,
    // which is why a reset undoes it.
    setAnswer("Quillora.transport", QUILLORA_JAVA_JAR);
}

void JavaDoubles::setNativeCallback(const std::string& key, const std::string& className,
                                    const std::string& nativeMethod, const std::string& intArgument)
{
    callWithStrings(
        "setNativeCallback", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        {key.c_str(), className.c_str(), nativeMethod.c_str(), intArgument.empty() ? nullptr : intArgument.c_str()});
}

long long JavaDoubles::usedHeapAfterGc()
{
    return withRecorder("usedHeapAfterGc", "()J", -1LL, [](JNIEnv* env, jclass recorder, jmethodID id) {
        return static_cast<long long>(env->CallStaticLongMethod(recorder, id));
    });
}

// The caller owns the returned local reference and must delete it; like other local references it
// is valid only on the thread that made the call.
jclass JavaDoubles::desktopClass(JNIEnv* env, const char* binaryName)
{
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, "net/tessivane/testing/DesktopClasses", "load",
                                        "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/Class;")) {
        return nullptr;
    }
    jstring jar = JniConvert::newJavaString(env, QUILLORA_JAVA_JAR);
    jstring name = JniConvert::newJavaString(env, binaryName);
    auto result = static_cast<jclass>(env->CallStaticObjectMethod(info.classID, info.methodID, jar, name));
    JniHelper::clearException(env);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(jar);
    env->DeleteLocalRef(info.classID);
    return result;
}

std::vector<std::pair<std::string, std::string>> JavaDoubles::desktopNativeMethods(JNIEnv* env)
{
    std::vector<std::pair<std::string, std::string>> natives;
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, "net/tessivane/testing/DesktopClasses", "nativeMethods",
                                        "(Ljava/lang/String;)[Ljava/lang/String;")) {
        return natives;
    }
    jstring jar = JniConvert::newJavaString(env, QUILLORA_JAVA_JAR);
    auto rows = static_cast<jobjectArray>(env->CallStaticObjectMethod(info.classID, info.methodID, jar));
    JniHelper::clearException(env);
    const jsize count = rows == nullptr ? 0 : env->GetArrayLength(rows);
    for (jsize i = 0; i < count; ++i) {
        auto row = static_cast<jstring>(env->GetObjectArrayElement(rows, i));
        const std::string text = JniConvert::toStdString(env, row);
        env->DeleteLocalRef(row);
        // Each row is "class method", split at its first space: "net/tessivane/quillora/Quillora
        // nativeOnBackKeyPressed" has it at 31, so the class is the first 31 characters and the
        // method starts at 32. A row without a space becomes the class, with an empty method name.
        const size_t space = text.find(' ');
        natives.emplace_back(text.substr(0, space), space == std::string::npos ? "" : text.substr(space + 1));
    }
    if (rows != nullptr) {
        env->DeleteLocalRef(rows);
    }
    env->DeleteLocalRef(jar);
    env->DeleteLocalRef(info.classID);
    return natives;
}
