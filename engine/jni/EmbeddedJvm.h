#pragma once

#include <string>
#include <vector>

#include <jni.h>

namespace engine {

// Starts a Java VM inside this process, for hosts and tests that play the part of the app's
// Java side. libjvm is loaded at run time, so a machine without a JDK still runs the host
// without Java.
class EmbeddedJvm {
public:
    // Starts the process's one VM with `classPath` and the extra VM options (such as
    // "-Dquillora.dataDir=/path"), binds the natives of JavaBindings and hands the VM to
    // JniHelper. A second call returns the VM already running. Null on failure, with the
    // reason in `error`. The VM writes a crash log into the file utilities' cache directory
    // (as it is at this call) and opens no attach socket.
    static JavaVM* start(const std::string& classPath, std::string* error,
                         const std::vector<std::string>& options = {});

    // Where the build found libjvm.
    static const char* libraryPath();
};

} // namespace engine
