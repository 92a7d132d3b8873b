#pragma once

#include <jni.h>

namespace engine {

// The native side of EngineRenderer.queueEvent(Runnable): the Java side's callbacks into native
// code are handed to the rendering thread through JniHelper::runOnMainThread and run there.
class JniEventQueue {
public:
    static void JNICALL nativeQueueEvent(JNIEnv* env, jclass rendererClass, jobject runnable);
};

} // namespace engine
