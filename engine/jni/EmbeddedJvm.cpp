#include "engine/jni/EmbeddedJvm.h"

#include "engine/jni/JavaBindings.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JvmSanitizerOptions.h"
#include "engine/platform/FileUtils.h"

#include <mutex>

#include <dlfcn.h>

namespace engine {

namespace {

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
using GetCreatedJavaVMs = jint (*)(JavaVM**, jsize, jsize*);

void setError(std::string* error, const std::string& text)
{
    if (error != nullptr) {
        *error = text;
    }
}

JavaVM* createVM(const std::string& classPath, std::string* error, const std::vector<std::string>& options)
{
    void* library = dlopen(EmbeddedJvm::libraryPath(), RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        setError(error, std::string("cannot load libjvm: ") + (reason != nullptr ? reason : "unknown error"));
        return nullptr;
    }
    auto created = reinterpret_cast<GetCreatedJavaVMs>(dlsym(library, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<CreateJavaVM>(dlsym(library, "JNI_CreateJavaVM"));
    if (created == nullptr || create == nullptr) {
        setError(error, "libjvm lacks the invocation interface");
        return nullptr;
    }
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (created(&vm, 1, &count) == JNI_OK && count > 0) {
        return vm;
    }

    // -Xrs leaves the host's own signal handling (SIGINT, SIGTERM) alone. The Java side only
    // bridges calls, so the quick compiler alone, a small heap and no performance-data file
    // keep its start and its memory small. G1 is the one collector that maps a class-data
    // archive's heap objects, the module graph among them: the VM does not build it at start.
    // With -Xrs the VM would open its attach socket in the system's temporary directory at
    // start; nothing attaches to it here.
    std::vector<std::string> texts = {"-Djava.class.path=" + classPath,
                                      "-Xrs",
                                      "-XX:+DisableAttachMechanism",
                                      "-XX:+UseG1GC",
                                      "-XX:TieredStopAtLevel=1",
                                      "-XX:-UsePerfData",
                                      "-Xss512k",
                                      "-Xmx64m",
                                      "-Djava.awt.headless=true"};
    // A crash log goes with the rest of what may be thrown away, not into the current directory.
    const std::string cache = FileUtils::sharedFileUtils()->getCachePath();
    if (!cache.empty()) {
        texts.push_back("-XX:ErrorFile=" + cache + "hs_err_pid%p.log");
    }
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        vmOptions[i].optionString = texts[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(vmOptions.size());
    arguments.options = vmOptions.data();
    arguments.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    jint status = create(&vm, &env, &arguments);
    if (status != JNI_OK) {
        setError(error, "JNI_CreateJavaVM failed with " + std::to_string(status));
        return nullptr;
    }
    return vm;
}

} // namespace

const char* EmbeddedJvm::libraryPath()
{
    return QUILLORA_LIBJVM_PATH;
}

JavaVM* EmbeddedJvm::start(const std::string& classPath, std::string* error, const std::vector<std::string>& options)
{
    // A VM cannot be created twice in one process, not even after it was destroyed.
    static std::mutex mutex;
    static JavaVM* started = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    if (started == nullptr) {
        started = createVM(classPath, error, options);
        if (started == nullptr) {
            return nullptr;
        }
        JniHelper::setJavaVM(started);
        JavaBindings::registerNatives(JniHelper::getEnv());
    }
    JniHelper::setJavaVM(started);
    return started;
}

} // namespace engine
