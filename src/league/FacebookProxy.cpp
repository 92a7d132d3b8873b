/*
 * Carries calls between the C++ Facebook code and its Java counterpart. Outgoing calls look up
 * static Java methods through the JNI helper, and only the token request brings a value back
 * directly. Results of logins and invitations return later through the exported native functions
 * at the end: login results go to the FacebookManager singleton, invitation counts to the current
 * bridge through the static instance pointer.
 */
#include "src/league/FacebookProxy.h"

#include "engine/jni/JniConvert.h"
#include "engine/jni/JniHelper.h"
#include "src/league/FacebookManager.h"

#include <jni.h>

namespace {

constexpr const char* kFacebookClass = "net/tessivane/quillora/FacebookManager";

void callVoid(const char* method)
{
    engine::JniHelper::callStaticVoidMethod(kFacebookClass, method);
}

} // namespace

FacebookProxy* FacebookProxy::instance_ = nullptr;

FacebookProxy::FacebookProxy(FacebookManager* owner) : owner_(owner)
{
    instance_ = this;
}

FacebookProxy::~FacebookProxy()
{
    // Only the current bridge clears the pointer: if a second bridge was made after this one, it
    // stays reachable.
    if (instance_ == this)
        instance_ = nullptr;
}

void FacebookProxy::tryToLoginFromLeaderboard()
{
    callVoid("tryToLoginWithFacebookJNI");
}

void FacebookProxy::tryToSendInvitationToFriends()
{
    callVoid("tryToSendInvitationsToFriendsJNI");
}

std::string FacebookProxy::getToken()
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kFacebookClass, "getFacebookTokenJNI", "()Ljava/lang/String;"))
        return std::string();
    auto token = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    std::string text;
    // The exception check comes first, because JNI allows hardly any calls while an exception is
    // pending. After an exception the text stays empty.
    if (!engine::JniHelper::clearException(info.env) && token != nullptr)
        text = engine::JniConvert::toStdString(info.env, token);
    // Local references are released by hand, since the token is requested again and again and
    // references would otherwise pile up until control returns to Java.
    if (token != nullptr)
        info.env->DeleteLocalRef(token);
    info.env->DeleteLocalRef(info.classID);
    return text;
}

void FacebookProxy::setCallbackWhenInvitationSentSuccess(std::function<void(int)> callback)
{
    callbackWhenInvitationSentSuccess_ = std::move(callback);
}

void FacebookProxy::onInvitationSentSuccess(int count)
{
    // The setter may have stored an empty function, and calling one would throw.
    if (callbackWhenInvitationSentSuccess_)
        callbackWhenInvitationSentSuccess_(count);
}

void FacebookProxy::logEvent(const std::string&, const std::map<std::string, std::string>&)
{
}

// The Java side delivers these on the rendering thread: their callbacks change dialogs.
extern "C" {

// The JVM finds this function by its name, built from package, class and method, so renaming
// either side breaks the link.
JNIEXPORT void JNICALL Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginCanceled(JNIEnv*, jclass)
{
    FacebookManager::sharedInstance()->onLoginCanceled();
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginFailed(JNIEnv*, jclass)
{
    FacebookManager::sharedInstance()->onLoginFailed();
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookLoginSuccess(JNIEnv*, jclass)
{
    FacebookManager::sharedInstance()->onLoginSuccess();
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_FacebookManager_nativeOnFacebookSendInvitationsSuccess(JNIEnv*,
                                                                                                          jclass,
                                                                                                          jint count)
{
    // Without a bridge the count is dropped.
    if (FacebookProxy* proxy = FacebookProxy::getInstance())
        proxy->onInvitationSentSuccess(static_cast<int>(count));
}

} // extern "C"
