/*
 * Reaches the Java notification class through JNI static calls, with the reminder's text and delay
 * as arguments.
 */
#include "src/menus/SystemNotificationProxy.h"

#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"

#include <string>

namespace {

const std::string kProxyClass = std::string("net/tessivane/quillora/") + "NotificationProxy";

} // namespace

void SystemNotificationProxy::cancelAllPendingLocalNotifications()
{
    engine::JniHelper::callStaticVoidMethod(kProxyClass.c_str(), "cancelAllDailyFreeGiftNotificationsJNI");
}

void SystemNotificationProxy::scheduleLocalNotificationWhenNewDailyGiftIsReady(double seconds, const std::string& text)
{
    engine::JniMethodInfo info;
    // The signature stands for (String, long) returning void and must match the Java method
    // exactly, or the lookup fails and nothing is scheduled.
    if (!engine::JniHelper::getStaticMethodInfo(info, kProxyClass.c_str(), "scheduleLocalNotificationJNI",
                                                "(Ljava/lang/String;J)V"))
        return;
    JNIEnv* env = info.env;
    jstring javaText = engine::JniConvert::newJavaString(env, text);
    if (javaText != nullptr) {
        engine::JniHelper::clearException(env);
        env->CallStaticVoidMethod(info.classID, info.methodID, javaText, static_cast<jlong>(seconds));
        // A Java exception left pending would upset later JNI calls.
        engine::JniHelper::clearException(env);
        env->DeleteLocalRef(javaText);
    }
    // Outside the if, because the class reference is held even when no string was made.
    env->DeleteLocalRef(info.classID);
}
