#pragma once

#include "engine/jni/JavaBinding.h"

#include <string>
#include <vector>

#include <jni.h>

namespace engine {

// Every Java method the native code calls and every native method the Java side calls, in one
// list (JavaBindings.cpp). A bridge that calls a new Java method, or a new native export, adds
// its row there; a test looks every row up in the desktop Java side and in the test doubles.
class JavaBindings {
public:
    static const std::vector<JavaBinding>& all();

    // The exported JNI name of a native, such as "Java_net_tessivane_quillora_Quillora_nativeOnBackKeyPressed".
    static std::string jniSymbolName(const JavaBinding& binding);

    // Binds every native row whose implementation exists in the process (the engine's own, or
    // an exported symbol of that JNI name) with RegisterNatives; returns how many were bound.
    static int registerNatives(JNIEnv* env);
};

} // namespace engine
