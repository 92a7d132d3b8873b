#pragma once

#include <jni.h>

namespace engine {

// The result of a method lookup. The caller owns `classID` (a local reference) and deletes it
// once the call is made.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

} // namespace engine
