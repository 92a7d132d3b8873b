#pragma once

#include <jni.h>

// The native entry points the Java side calls, exported from libquillora.so under their JNI
// names. The host calls them in the order a device's Java side would.
extern "C" {

// Hands the VM to the engine's JNI facility; answers JNI 1.4.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// The engine's renderer: whenever its GL surface is created. The first call starts the game;
// a later one only restores the re-created GL context.
JNIEXPORT void JNICALL Java_net_tessivane_engine_EngineRenderer_nativeInit(JNIEnv* env, jclass renderer, jint width,
                                                                           jint height);
JNIEXPORT void JNICALL Java_net_tessivane_engine_EngineRenderer_nativeOnSurfaceChanged(JNIEnv* env, jclass renderer,
                                                                                       jint width, jint height);

// The activity; on the rendering thread.
JNIEXPORT void JNICALL Java_net_tessivane_quillora_Quillora_nativeOnWindowLoseFocus(JNIEnv* env, jclass activity);
JNIEXPORT void JNICALL Java_net_tessivane_quillora_Quillora_nativeOnWindowGetFocus(JNIEnv* env, jclass activity);
JNIEXPORT void JNICALL Java_net_tessivane_quillora_Quillora_nativeOnBackKeyPressed(JNIEnv* env, jclass activity);

// The ad layer places its banner: the banner's top edge as a fraction of the screen height.
JNIEXPORT jfloat JNICALL
Java_net_tessivane_quillora_RuvexAdsProxy_nativeGetBannerAdsTopYPositionProportionInHeight(JNIEnv* env, jclass proxy);

} // extern "C"
