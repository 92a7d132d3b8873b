/*
 * Hands a Java Runnable from the calling thread to the director's main-thread queue, whose task
 * later runs it. The exported JNI function only forwards to the class's method, which pins the
 * object with a global reference; the task calls run() and then drops that reference.
 */
#include "engine/jni/JniEventQueue.h"

#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/jni/JniHelper.h"

namespace engine {

void JNICALL JniEventQueue::nativeQueueEvent(JNIEnv* env, jclass, jobject runnable)
{
    if (runnable == nullptr) {
        return;
    }
    // The local reference dies when the native call returns, so the task must hold a global one.
    jobject task = env->NewGlobalRef(runnable);
    if (task == nullptr) {
        return;
    }
    Director::sharedDirector()->getMainThreadQueue()->post([task] {
        JNIEnv* runEnv = JniHelper::getEnv();
        if (runEnv == nullptr) {
            return;
        }
        jclass runnableClass = runEnv->FindClass("java/lang/Runnable");
        jmethodID run = runnableClass != nullptr ? runEnv->GetMethodID(runnableClass, "run", "()V") : nullptr;
        if (run != nullptr) {
            runEnv->CallVoidMethod(task, run);
        }
        // Covers a failed lookup as well as an exception from run(), so none stays pending for
        // later tasks.
        JniHelper::clearException(runEnv);
        if (runnableClass != nullptr) {
            runEnv->DeleteLocalRef(runnableClass);
        }
        runEnv->DeleteGlobalRef(task);
    });
}

} // namespace engine

// Under its JNI name too: a device's VM finds the natives of a loaded library by that name.
extern "C" JNIEXPORT void JNICALL Java_net_tessivane_engine_EngineRenderer_nativeQueueEvent(JNIEnv* env,
                                                                                            jclass rendererClass,
                                                                                            jobject runnable)
{
    engine::JniEventQueue::nativeQueueEvent(env, rendererClass, runnable);
}
