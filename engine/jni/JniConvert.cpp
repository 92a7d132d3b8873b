/*
 * Converts strings, byte arrays, float arrays and byte streams between C++ and Java. Text travels
 * as a byte array through Java's own UTF-8 charset, since the modified UTF-8 of NewStringUTF
 * encodes zero characters and those above U+FFFF differently. utf8Strings() looks up what both
 * directions need once and shares it. Failed Java calls come back as null, an empty value or -1,
 * and Java objects are returned as local references that belong to the caller.
 */
#include "engine/jni/JniConvert.h"

#include "engine/jni/JniHelper.h"

#include <mutex>

namespace engine {

namespace {

// Global references and ids that every conversion needs; made once, since the process has one
// VM and these system classes are never unloaded.
struct Utf8Strings {
    jclass stringClass = nullptr;
    jobject utf8 = nullptr;
    jmethodID fromBytes = nullptr;
    jmethodID getBytes = nullptr;
};

jclass globalClass(JNIEnv* env, const char* classPath)
{
    jclass local = env->FindClass(classPath);
    if (local == nullptr) {
        JniHelper::clearException(env);
        return nullptr;
    }
    // A local reference ends with the native call and belongs to one thread, so a class kept in a
    // static needs a global one.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

const Utf8Strings* utf8Strings(JNIEnv* env)
{
    static std::mutex mutex;
    static Utf8Strings cache;
    std::lock_guard<std::mutex> lock(mutex);
    // getBytes is stored after the other fields, so non-null means the cache is filled. A failed
    // lookup stores nothing and is tried again at the next call.
    if (cache.getBytes != nullptr) {
        return &cache;
    }
    jclass stringClass = globalClass(env, "java/lang/String");
    jclass charsets = env->FindClass("java/nio/charset/StandardCharsets");
    if (stringClass == nullptr || charsets == nullptr) {
        JniHelper::clearException(env);
        // Either lookup may have succeeded alone, so each reference is released by its own check.
        if (stringClass != nullptr) {
            env->DeleteGlobalRef(stringClass);
        }
        if (charsets != nullptr) {
            env->DeleteLocalRef(charsets);
        }
        return nullptr;
    }
    jfieldID field = env->GetStaticFieldID(charsets, "UTF_8", "Ljava/nio/charset/Charset;");
    jobject utf8 = field != nullptr ? env->GetStaticObjectField(charsets, field) : nullptr;
    env->DeleteLocalRef(charsets);
    // JNI looks up a constructor under this reserved name with return type V; the one meant takes
    // a byte array and a Charset.
    jmethodID fromBytes = env->GetMethodID(stringClass, "<init>", "([BLjava/nio/charset/Charset;)V");
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/nio/charset/Charset;)[B");
    if (utf8 == nullptr || fromBytes == nullptr || getBytes == nullptr) {
        JniHelper::clearException(env);
        if (utf8 != nullptr) {
            env->DeleteLocalRef(utf8);
        }
        env->DeleteGlobalRef(stringClass);
        return nullptr;
    }
    cache.stringClass = stringClass;
    cache.utf8 = env->NewGlobalRef(utf8);
    env->DeleteLocalRef(utf8);
    cache.fromBytes = fromBytes;
    cache.getBytes = getBytes;
    // Callers use the cache after the lock is released, which works because it is not written
    // again once filled.
    return &cache;
}

} // namespace

// Copies the bytes unchanged, embedded zeros included. An empty string gives an array of length 0;
// null means the allocation failed.
jbyteArray JniConvert::newByteArray(JNIEnv* env, const std::string& bytes)
{
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    if (array == nullptr) {
        JniHelper::clearException(env);
        return nullptr;
    }
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

// Decodes UTF-8 text: the two bytes C3 A9 become the single Java char U+00E9. Malformed input does
// not fail, since this String constructor substitutes U+FFFD for it.
jstring JniConvert::newJavaString(JNIEnv* env, const std::string& text)
{
    if (env == nullptr) {
        return nullptr;
    }
    const Utf8Strings* strings = utf8Strings(env);
    if (strings == nullptr) {
        return nullptr;
    }
    jbyteArray bytes = newByteArray(env, text);
    if (bytes == nullptr) {
        return nullptr;
    }
    auto result = static_cast<jstring>(env->NewObject(strings->stringClass, strings->fromBytes, bytes, strings->utf8));
    env->DeleteLocalRef(bytes);
    // The exception check stands first so that it runs even when result is null.
    if (JniHelper::clearException(env) && result != nullptr) {
        env->DeleteLocalRef(result);
        return nullptr;
    }
    return result;
}

// Gives an empty string for null as well as for empty text, so a caller that must tell them apart
// has to test the jstring itself.
std::string JniConvert::toStdString(JNIEnv* env, jstring text)
{
    if (env == nullptr || text == nullptr) {
        return {};
    }
    const Utf8Strings* strings = utf8Strings(env);
    if (strings == nullptr) {
        return {};
    }
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, strings->getBytes, strings->utf8));
    JniHelper::clearException(env);
    // When getBytes threw, bytes is null and toBytes() answers with an empty string.
    std::string result = toBytes(env, bytes);
    if (bytes != nullptr) {
        env->DeleteLocalRef(bytes);
    }
    return result;
}

std::vector<float> JniConvert::toFloatVector(JNIEnv* env, jfloatArray array)
{
    if (env == nullptr || array == nullptr) {
        return {};
    }
    std::vector<float> result(static_cast<size_t>(env->GetArrayLength(array)));
    // Copies into memory the vector already owns, so no array elements have to be released
    // afterwards.
    env->GetFloatArrayRegion(array, 0, static_cast<jsize>(result.size()), result.data());
    return result;
}

std::string JniConvert::toBytes(JNIEnv* env, jbyteArray array)
{
    if (env == nullptr || array == nullptr) {
        return {};
    }
    // The string serves as a byte buffer and may hold zeros, so its length comes from size(), not
    // from a terminator.
    std::string result(static_cast<size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(result.size()), reinterpret_cast<jbyte*>(result.data()));
    return result;
}

jobject JniConvert::newByteArrayOutputStream(JNIEnv* env)
{
    return JniHelper::newObject(env, "java/io/ByteArrayOutputStream");
}

std::string JniConvert::streamBytes(JNIEnv* env, jobject byteArrayOutputStream)
{
    if (env == nullptr || byteArrayOutputStream == nullptr) {
        return {};
    }
    jclass streamClass = env->GetObjectClass(byteArrayOutputStream);
    jmethodID toByteArray = env->GetMethodID(streamClass, "toByteArray", "()[B");
    // The method id stays valid without this reference, because the live stream object keeps its
    // class loaded.
    env->DeleteLocalRef(streamClass);
    if (toByteArray == nullptr) {
        JniHelper::clearException(env);
        return {};
    }
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(byteArrayOutputStream, toByteArray));
    JniHelper::clearException(env);
    std::string result = toBytes(env, bytes);
    if (bytes != nullptr) {
        env->DeleteLocalRef(bytes);
    }
    return result;
}

// Asks the stream for its count without copying the content as streamBytes() does. -1 marks a null
// argument or a failed call, which leaves 0 to mean an empty stream.
long JniConvert::streamSize(JNIEnv* env, jobject byteArrayOutputStream)
{
    if (env == nullptr || byteArrayOutputStream == nullptr) {
        return -1;
    }
    jclass streamClass = env->GetObjectClass(byteArrayOutputStream);
    jmethodID size = env->GetMethodID(streamClass, "size", "()I");
    env->DeleteLocalRef(streamClass);
    if (size == nullptr) {
        JniHelper::clearException(env);
        return -1;
    }
    const jint length = env->CallIntMethod(byteArrayOutputStream, size);
    // After an exception the returned int means nothing, so the check decides before length is
    // used.
    return JniHelper::clearException(env) ? -1 : static_cast<long>(length);
}

} // namespace engine
