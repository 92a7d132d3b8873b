#include "src/menus/RequestFeedbackManager.h"

#include "engine/jni/JniHelper.h"

#include <string>

void RequestFeedbackManager::requestAppStoreRating()
{
    const std::string classPath = std::string("net/tessivane/quillora/") + "MarketProxy";
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, classPath.c_str(), "openAppPageInMarketJNI", "()V"))
        return;
    engine::JniHelper::clearException(info.env);
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    engine::JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
}
