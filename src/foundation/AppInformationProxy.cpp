/*
 * Calls a static Java method for the version text and converts it to a std::string.
 */
#include "src/foundation/AppInformationProxy.h"

#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"

std::string AppInformationProxy::getAppVerionString()
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/Quillora", "getAppVersionJNI",
                                                "()Ljava/lang/String;")) {
        return std::string();
    }
    // JNI forbids most calls while an exception is pending, so one left from earlier is cleared
    // before the call, and one thrown by it right after.
    engine::JniHelper::clearException(info.env);
    auto version = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    engine::JniHelper::clearException(info.env);
    std::string text = engine::JniConvert::toStdString(info.env, version);
    if (version != nullptr) {
        // The text is already copied, so the Java string can be released here.
        info.env->DeleteLocalRef(version);
    }
    info.env->DeleteLocalRef(info.classID);
    return text;
}
