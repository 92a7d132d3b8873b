/*
 * Keeps one process-wide Java VM pointer and builds on it the thread environments, class and
 * method lookups, object creation and simple static calls. setJavaVM() has to run first: getEnv()
 * starts from that pointer, and lookUp() starts from getEnv(). A lookup that succeeds hands back a
 * local class reference in the JniMethodInfo, and one that fails clears the Java exception before
 * it returns.
 */
#include "engine/jni/JniHelper.h"

#include <atomic>

namespace engine {

namespace {

// Atomic because one thread may read it through getEnv() while another stores it.
std::atomic<JavaVM*> javaVM{nullptr};

// Detaches a thread that getEnv() attached when that thread ends; the VM would otherwise keep
// a Java thread object for it forever.
struct AttachedThreadGuard {
    JavaVM* vm = nullptr;
    ~AttachedThreadGuard()
    {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

// One guard for each thread; its vm stays null on threads the VM already knew, so those are not
// detached here.
thread_local AttachedThreadGuard attachedThread;

} // namespace

void JniHelper::setJavaVM(JavaVM* vm)
{
    javaVM.store(vm);
}

JavaVM* JniHelper::getJavaVM()
{
    return javaVM.load();
}

JNIEnv* JniHelper::getEnv()
{
    JavaVM* vm = javaVM.load();
    if (vm == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    // Only a detached thread can be helped by attaching; another status, such as an unsupported
    // version, is final.
    if (status != JNI_EDETACHED) {
        return nullptr;
    }
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        return nullptr;
    }
    attachedThread.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::clearException(JNIEnv* env)
{
    if (env == nullptr || !env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

jobject JniHelper::newObject(JNIEnv* env, const char* classPath)
{
    if (env == nullptr || classPath == nullptr) {
        return nullptr;
    }
    jclass objectClass = env->FindClass(classPath);
    if (objectClass == nullptr) {
        clearException(env);
        return nullptr;
    }
    jmethodID constructor = env->GetMethodID(objectClass, "<init>", "()V");
    jobject object = constructor != nullptr ? env->NewObject(objectClass, constructor) : nullptr;
    env->DeleteLocalRef(objectClass);
    // clearException() stands first so that it also runs when the constructor lookup failed and
    // object is null.
    if (clearException(env) && object != nullptr) {
        env->DeleteLocalRef(object);
        return nullptr;
    }
    return object;
}

bool JniHelper::lookUp(JniMethodInfo& info, const char* classPath, const char* methodName, const char* signature,
                       bool isStatic)
{
    if (classPath == nullptr || methodName == nullptr || signature == nullptr) {
        return false;
    }
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        return false;
    }
    jclass classID = env->FindClass(classPath);
    if (classID == nullptr) {
        clearException(env);
        return false;
    }
    jmethodID methodID = isStatic ? env->GetStaticMethodID(classID, methodName, signature)
                                  : env->GetMethodID(classID, methodName, signature);
    if (methodID == nullptr) {
        clearException(env);
        env->DeleteLocalRef(classID);
        return false;
    }
    // info is filled only on success, so a failed lookup leaves the caller's struct as it was.
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature)
{
    return lookUp(info, classPath, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName, const char* signature)
{
    return lookUp(info, classPath, methodName, signature, false);
}

bool JniHelper::callStaticVoidMethod(const char* classPath, const char* methodName)
{
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, classPath, methodName, "()V"))
        return false;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // A void call has no result to test, so a pending exception is the one sign that it failed.
    const bool threw = clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return !threw;
}

} // namespace engine
