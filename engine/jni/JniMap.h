#pragma once

#include <map>
#include <string>

#include <jni.h>

namespace engine {

// java.util.HashMap and java.util.Hashtable holding strings, reached through java.util.Map.
class JniMap {
public:
    // A new map of class `mapClassPath` ("java/util/HashMap", "java/util/Hashtable") holding
    // `entries` (local reference), or null.
    static jobject newMap(JNIEnv* env, const char* mapClassPath,
                          const std::map<std::string, std::string>& entries = {});
    static bool put(JNIEnv* env, jobject map, const std::string& key, const std::string& value);
    // The string under `key`; empty, with `found` false, when the key is absent or its value
    // is not a string.
    static std::string get(JNIEnv* env, jobject map, const std::string& key, bool* found = nullptr);
};

} // namespace engine
