#pragma once

#include <jni.h>

namespace engine {

// The native side of EngineRenderer.queueEvent(Runnable): the Java side's callbacks into native
// code go to the director's main-thread queue and run on the rendering thread, at the start of
// the next frame.
class JniEventQueue {
public:
    static void JNICALL nativeQueueEvent(JNIEnv* env, jclass rendererClass, jobject runnable);
};

} // namespace engine
