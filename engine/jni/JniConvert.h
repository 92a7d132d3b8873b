#pragma once

#include <string>
#include <vector>

#include <jni.h>

namespace engine {

// Conversions between Java and C++ values. Strings go through real UTF-8 (String(byte[],
// Charset) and String.getBytes(Charset)), because NewStringUTF takes modified UTF-8 and
// rejects four-byte characters. Every helper deletes the local references it makes itself and
// leaves no Java exception pending.
class JniConvert {
public:
    // A new local reference, or null when the VM fails (invalid UTF-8 becomes U+FFFD).
    static jstring newJavaString(JNIEnv* env, const std::string& text);
    // The UTF-8 bytes of `text`; empty for a null string.
    static std::string toStdString(JNIEnv* env, jstring text);

    static std::vector<float> toFloatVector(JNIEnv* env, jfloatArray array);
    static std::string toBytes(JNIEnv* env, jbyteArray array);
    // A new local reference holding `bytes`, or null.
    static jbyteArray newByteArray(JNIEnv* env, const std::string& bytes);

    // A new java.io.ByteArrayOutputStream (local reference), or null.
    static jobject newByteArrayOutputStream(JNIEnv* env);
    // Everything written to a java.io.ByteArrayOutputStream so far.
    static std::string streamBytes(JNIEnv* env, jobject byteArrayOutputStream);
    // How many bytes were written to it so far (its size()), without copying them; -1 on failure.
    static long streamSize(JNIEnv* env, jobject byteArrayOutputStream);
};

} // namespace engine
