#pragma once

namespace engine {

// One Java method that native code calls, or one native method that Java code calls.
struct JavaBinding {
    enum class Kind { StaticMethod, Method, Native };

    Kind kind;
    const char* classPath;
    const char* name;
    const char* signature;
    // For a native: the engine's own implementation. Null for natives the game exports under
    // their JNI names, which are found in the process at registration.
    void* function = nullptr;
};

} // namespace engine
