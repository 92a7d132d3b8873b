/*
 * Checks how native code reaches the Java VM and how Java calls back. Lookups fill a JniMethodInfo
 * with the environment, class and method, and the caller must release the class reference after a
 * successful one. The tests also cover worker threads that attach on first use, natives bound by
 * registration or by exported name, and events that Java queues for the main thread. The VM, the
 * doubles' answers and call log, and the queue are shared by the whole process, so the tests reset
 * or restore what they rely on.
 */
#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/jni/EmbeddedJvm.h"
#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"
#include "java/JavaDoubles.h"
#include "java/JvmTestEnvironment.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// Runs during static initialisation, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object and deletes it.
static auto* const jvmEnvironment = ::testing::AddGlobalTestEnvironment(new JvmTestEnvironment);

using engine::JniConvert;
using engine::JniHelper;
using engine::JniMethodInfo;

namespace {

// The Java thread that stands for the calling native thread, as a global reference.
jobject currentJavaThread(JNIEnv* env)
{
    jclass threadClass = env->FindClass("java/lang/Thread");
    jobject thread = env->CallStaticObjectMethod(
        threadClass, env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;"));
    EXPECT_FALSE(JniHelper::clearException(env));
    // A local reference is valid only on the thread that made it and would not outlive that
    // thread's attachment. The caller must delete the global one.
    jobject global = env->NewGlobalRef(thread);
    env->DeleteLocalRef(thread);
    env->DeleteLocalRef(threadClass);
    return global;
}

// Takes the environment of the calling thread, so one thread can ask about another through a
// global reference.
bool isAlive(JNIEnv* env, jobject thread)
{
    jclass threadClass = env->FindClass("java/lang/Thread");
    const bool alive = env->CallBooleanMethod(thread, env->GetMethodID(threadClass, "isAlive", "()Z"));
    EXPECT_FALSE(JniHelper::clearException(env));
    env->DeleteLocalRef(threadClass);
    return alive;
}

} // namespace

TEST(JniHelper, FailedLookupsReturnFalseWithNoPendingException)
{
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
        bool isStatic;
    };
    // The rows cover a missing class, a name with the wrong case, a wrong return type, a static
    // method sought as an instance one and the reverse, a wrong parameter list, and a malformed
    // class path. JNI matches the name and the full signature exactly.
    const Case cases[] = {
        {"net/tessivane/quillora/NoSuchClass", "getAppVersionJNI", "()Ljava/lang/String;", true},
        {"net/tessivane/quillora/Quillora", "getAppVersionJni", "()Ljava/lang/String;", true},
        {"net/tessivane/quillora/Quillora", "getAppVersionJNI", "()V", true},
        {"net/tessivane/quillora/Quillora", "getAppVersionJNI", "()Ljava/lang/String;", false},
        {"java/util/HashMap", "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", true},
        {"java/util/HashMap", "put", "(Ljava/lang/String;)V", false},
        {"not a class path", "x", "()V", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + " " + c.method + " " + c.signature);
        JniMethodInfo info;
        bool found = c.isStatic ? JniHelper::getStaticMethodInfo(info, c.classPath, c.method, c.signature)
                                : JniHelper::getMethodInfo(info, c.classPath, c.method, c.signature);
        EXPECT_FALSE(found);
        // A failed lookup leaves no class reference, so the caller has nothing to release.
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    }
}

TEST(JniHelper, FindsStaticAndInstanceMethods)
{
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/Quillora", "getAppVersionJNI",
                                               "()Ljava/lang/String;"));
    // Asking twice on the same thread gives the same environment.
    EXPECT_EQ(info.env, JniHelper::getEnv());
    EXPECT_NE(info.methodID, nullptr);
    info.env->DeleteLocalRef(info.classID);

    JniMethodInfo put;
    ASSERT_TRUE(JniHelper::getMethodInfo(put, "java/util/HashMap", "put",
                                         "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;"));
    put.env->DeleteLocalRef(put.classID);
}

TEST(JniHelper, WithoutAVmEveryLookupFails)
{
    JavaVM* vm = JniHelper::getJavaVM();
    ASSERT_NE(vm, nullptr);
    // Every test uses this VM pointer, so it must be put back at the end. The checks in between
    // are EXPECT rather than ASSERT so that a failure cannot return before that happens.
    JniHelper::setJavaVM(nullptr);
    JniMethodInfo info;
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/Quillora", "getAppVersionJNI",
                                                "()Ljava/lang/String;"));
    EXPECT_FALSE(JniHelper::getMethodInfo(info, "java/util/HashMap", "size", "()I"));
    EXPECT_EQ(info.env, nullptr);
    // The converters receive a null environment here and must return null or an empty string
    // instead of using it.
    EXPECT_EQ(JniConvert::newJavaString(JniHelper::getEnv(), "x"), nullptr);
    EXPECT_EQ(JniConvert::toStdString(JniHelper::getEnv(), nullptr), "");
    JniHelper::setJavaVM(vm);
}

TEST(JniHelper, AnotherThreadIsAttachedForItsLifeAndDetachedAtItsEnd)
{
    JNIEnv* mainEnv = JniHelper::getEnv();
    // The worker's own Java thread: other tests' Java threads may still be ending meanwhile.
    jobject workerThread = nullptr;
    std::atomic<bool> aliveDuring{false};
    std::string version;
    JavaDoubles::reset();
    JavaDoubles::setAnswer("Quillora.getAppVersionJNI", "9.8.7");
    // An ASSERT inside the lambda leaves only the lambda, and the test goes on. If the worker
    // stops early, workerThread stays null and the check after the join catches it.
    std::thread worker([&] {
        JNIEnv* env = JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        // A JNI environment belongs to one thread, so the worker must get its own, and a second
        // request must return that same one.
        EXPECT_NE(env, mainEnv);
        EXPECT_EQ(JniHelper::getEnv(), env);
        workerThread = currentJavaThread(env);
        aliveDuring = isAlive(env, workerThread);
        JniMethodInfo info;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/Quillora", "getAppVersionJNI",
                                                   "()Ljava/lang/String;"));
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(info.classID, info.methodID));
        EXPECT_FALSE(JniHelper::clearException(env));
        version = JniConvert::toStdString(env, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(info.classID);
    });
    // The join makes the worker's writes to version and workerThread visible here, and by then its
    // clean-up at thread exit has run, so the Java thread must already be dead.
    worker.join();
    EXPECT_EQ(version, "9.8.7");
    EXPECT_TRUE(aliveDuring);
    ASSERT_NE(workerThread, nullptr);
    EXPECT_FALSE(isAlive(mainEnv, workerThread)) << "detached when the native thread ended";
    mainEnv->DeleteGlobalRef(workerThread);
}

// Set by the natives below, which the doubles call back on request.
std::vector<int> invitationCounts;
int loginCancels = 0;

// Nothing here registers this function; it is found by its exported name, which must follow the
// JNI mangling of package, class and method. The count of 2 that JavaBindingsTest expects from
// registerNatives includes it.
extern "C" JNIEXPORT void JNICALL Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginCanceled(JNIEnv*,
                                                                                                            jclass)
{
    ++loginCancels;
}

// Static, so it has no exported symbol and must be registered by hand. The VM cannot check a
// function pointer against the signature string, so the jint parameter has to match "(I)V".
static void JNICALL recordInvitations(JNIEnv*, jclass, jint count)
{
    invitationCounts.push_back(count);
}

TEST(JniHelper, DoubleCallsARegisteredNativeBackOnRequest)
{
    JNIEnv* env = JniHelper::getEnv();
    jclass facebook = env->FindClass("net/tessivane/quillora/FacebookManager");
    ASSERT_NE(facebook, nullptr);
    // The casts are needed because JNINativeMethod declares its name and signature as non-const
    // char pointers.
    JNINativeMethod method{const_cast<char*>("nativeOnFacebookSendInvitationsSuccess"), const_cast<char*>("(I)V"),
                           reinterpret_cast<void*>(&recordInvitations)};
    ASSERT_EQ(env->RegisterNatives(facebook, &method, 1), JNI_OK);
    env->DeleteLocalRef(facebook);

    JavaDoubles::reset();
    invitationCounts.clear();
    // Arms the double: when the first method is called, it calls the named native with "3", which
    // arrives as the jint 3.
    JavaDoubles::setNativeCallback("FacebookManager.tryToSendInvitationsToFriendsJNI", "FacebookManager",
                                   "nativeOnFacebookSendInvitationsSuccess", "3");
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/FacebookManager",
                                               "tryToSendInvitationsToFriendsJNI", "()V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    EXPECT_FALSE(JniHelper::clearException(info.env));
    info.env->DeleteLocalRef(info.classID);
    // The native has already run when the Java call returns. The call log shows the outward call
    // alone, not the callback.
    EXPECT_EQ(invitationCounts, std::vector<int>{3});
    EXPECT_EQ(JavaDoubles::calls(), std::vector<std::string>{"FacebookManager.tryToSendInvitationsToFriendsJNI()"});
}

TEST(JniHelper, ExportedNativesAreBoundAtStartAndReachableFromJava)
{
    JavaDoubles::reset();
    loginCancels = 0;
    // No argument is given because this native takes none beyond the environment and class.
    JavaDoubles::setNativeCallback("FacebookManager.tryToLoginWithFacebookJNI", "FacebookManager",
                                   "nativeOnFacebookLoginCanceled");
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/FacebookManager",
                                               "tryToLoginWithFacebookJNI", "()V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    EXPECT_FALSE(JniHelper::clearException(info.env));
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(loginCancels, 1);
    EXPECT_EQ(JavaDoubles::calls(), std::vector<std::string>{"FacebookManager.tryToLoginWithFacebookJNI()"});
}

TEST(JniHelper, EventsQueuedByJavaRunWhenTheMainThreadRunsThem)
{
    engine::MainThreadQueue* queue = engine::Director::sharedDirector()->getMainThreadQueue();
    // Events left by earlier tests would spoil the size check below, so the queue is emptied
    // first.
    queue->drain();
    JavaDoubles::reset();

    JniMethodInfo info;
    ASSERT_TRUE(
        JniHelper::getStaticMethodInfo(info, "net/tessivane/testing/Recorder", "queueRecord", "(Ljava/lang/String;)V"));
    jstring text = JniConvert::newJavaString(info.env, "first");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, text);
    EXPECT_FALSE(JniHelper::clearException(info.env));
    // The Java string reference is released before the event runs, so the queued event cannot
    // depend on it.
    info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);

    // Queueing must not run the event: the log stays empty until the drain, which then records
    // "Queued.first()".
    EXPECT_TRUE(JavaDoubles::calls().empty());
    ASSERT_EQ(queue->size(), 1u);
    queue->drain();
    EXPECT_EQ(JavaDoubles::calls(), std::vector<std::string>{"Queued.first()"});
}

TEST(EmbeddedJvm, ASecondStartReturnsTheRunningVm)
{
    std::string error;
    // The jar path names no real file. With a VM already running it must not matter: the same VM
    // comes back and no error is written.
    EXPECT_EQ(engine::EmbeddedJvm::start("/nonexistent.jar", &error), JniHelper::getJavaVM());
    EXPECT_EQ(error, "");
}
