/*
 * Opens the store page through a static JNI call with no arguments.
 */
#include "src/menus/RequestFeedbackManager.h"

#include "engine/jni/JniHelper.h"

#include <string>

void RequestFeedbackManager::requestAppStoreRating()
{
    // JNI class names use slashes.
    const std::string classPath = std::string("net/tessivane/quillora/") + "MarketProxy";
    engine::JniHelper::callStaticVoidMethod(classPath.c_str(), "openAppPageInMarketJNI");
}
