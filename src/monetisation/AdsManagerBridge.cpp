/*
 * Passes the game's ad requests to static Java methods and takes the ad layer's notices back
 * through exported natives. The constructor registers the object as the current bridge and asks
 * Java to start. The start notice comes back through current(), sets sdkInitialized_ and sets up
 * banner, interstitial and reward video. The other notices skip the bridge and go straight to
 * AdsManager.
 */
#include "src/monetisation/AdsManagerBridge.h"

#include "engine/jni/JniHelper.h"
#include "src/monetisation/AdsManager.h"

#include <jni.h>

namespace {

// Has to agree with the exported natives at the end: JNI finds them by this path with underscores
// for slashes, so a renamed or moved Java class changes both.
constexpr const char* kProxyClass = "net/tessivane/quillora/RuvexAdsProxy";
// The network the ad layer's interstitial notices name.
constexpr const char* kNetwork = "RuvexAds";

// Does not own the bridge. It lets the natives, which get no object from Java, find one.
AdsManagerBridge* currentBridge = nullptr;

void callVoid(const char* method)
{
    engine::JniHelper::callStaticVoidMethod(kProxyClass, method);
}

// Asks a static Java method that takes nothing and returns a boolean. A missing method and a Java
// exception both read as false, so a failure looks like "not ready".
bool callBool(const char* method)
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kProxyClass, method, "()Z"))
        return false;
    const bool answer = info.env->CallStaticBooleanMethod(info.classID, info.methodID) == JNI_TRUE;
    // After a Java exception the returned value means nothing, and a pending exception would
    // disturb later JNI calls, so it is cleared first and then overrules the answer.
    const bool failed = engine::JniHelper::clearException(info.env);
    // Readiness may be asked often, and without this each call would leave one more local
    // reference until control returns to Java.
    info.env->DeleteLocalRef(info.classID);
    return answer && !failed;
}

} // namespace

AdsManagerBridge::AdsManagerBridge()
{
    // Registered before the start request goes out, so that the start notice finds the bridge
    // however soon it comes.
    currentBridge = this;
    initializeRuvexAds();
}

AdsManagerBridge::~AdsManagerBridge()
{
    // A newer bridge may have registered since; destroying the older one must not unregister it.
    if (currentBridge == this)
        currentBridge = nullptr;
}

AdsManagerBridge* AdsManagerBridge::current()
{
    return currentBridge;
}

void AdsManagerBridge::initializeRuvexAds()
{
    callVoid("initializeJNI");
}

void AdsManagerBridge::initializeRuvexAdsBannerAds()
{
    callVoid("initializeBannerJNI");
}

void AdsManagerBridge::initializeRuvexAdsInterstitialAds()
{
    callVoid("initializeInterstitialJNI");
}

void AdsManagerBridge::initializeRuvexAdsRewardVideoAds()
{
    callVoid("initializeRewardVideoJNI");
}

bool AdsManagerBridge::isRuvexAdsInterstitialReady()
{
    return callBool("isInterstitialAdsReadyToShowJNI");
}

void AdsManagerBridge::tryToShowRuvexAdsInterstitialAds()
{
    callVoid("tryToShowInterstitialAdsJNI");
}

bool AdsManagerBridge::isRuvexAdsRewardVideoAdsReady()
{
    return callBool("isRewardAdsReadyToShowJNI");
}

void AdsManagerBridge::tryToShowRuvexAdsRewardVideoAds()
{
    callVoid("tryToShowRewardAdsJNI");
}

void AdsManagerBridge::onRuvexAdsSDKInitialized()
{
    sdkInitialized_ = true;
    initializeRuvexAdsBannerAds();
    initializeRuvexAdsInterstitialAds();
    initializeRuvexAdsRewardVideoAds();
}

bool AdsManagerBridge::isInterstitialAdsReady() const
{
    return isRuvexAdsInterstitialReady();
}

// True says only that the request was sent. That the ad really appeared is told later by
// nativeOnInterstitialAdsDisplayed.
bool AdsManagerBridge::tryToShowInterstitialAds()
{
    if (!sdkInitialized_)
        return false;
    tryToShowRuvexAdsInterstitialAds();
    return true;
}

void AdsManagerBridge::tryToShowBanner()
{
    if (sdkInitialized_)
        callVoid("tryToShowBannerAdsViewJNI");
}

void AdsManagerBridge::hideBannerIfShown()
{
    if (sdkInitialized_)
        callVoid("tryToHideBannerAdsViewJNI");
}

bool AdsManagerBridge::isRewardVideoAdsReady() const
{
    // The flag is tested first, so Java is not asked before the ad layer has started.
    return sdkInitialized_ && isRuvexAdsRewardVideoAdsReady();
}

void AdsManagerBridge::tryToShowRewardVideoAds()
{
    if (sdkInitialized_)
        tryToShowRuvexAdsRewardVideoAds();
}

// The ad layer's notices. They arrive on the rendering thread (the Java side queues them there).
extern "C" {

JNIEXPORT void JNICALL Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRuvexAdsSDKInitialized(JNIEnv*, jclass)
{
    // With the bridge already destroyed the notice is dropped.
    if (AdsManagerBridge* bridge = AdsManagerBridge::current())
        bridge->onRuvexAdsSDKInitialized();
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsDisplayed(JNIEnv*, jclass)
{
    AdsManager::sharedInstance()->onInterstitialAdsIsDisplayed(kNetwork);
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsClicked(JNIEnv*, jclass)
{
    AdsManager::sharedInstance()->onInterstitialAdsIsClicked(kNetwork);
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsWasHidden(JNIEnv*, jclass)
{
    AdsManager::sharedInstance()->onInterstitialAdsIsDismissed();
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnGetRewardOfVideoAds(JNIEnv*, jclass)
{
    AdsManager::sharedInstance()->onGetRewardOfVideoAds();
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRewardAdsIsClosed(JNIEnv*, jclass)
{
    AdsManager::sharedInstance()->onRewardAdsIsClosed();
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnBannerStartInitialize(JNIEnv*, jclass)
{
    AdsManager::sharedInstance()->onBannerAdsStartInitialize();
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnBannerAdsIsLoaded(JNIEnv*, jclass)
{
    AdsManager::sharedInstance()->onBannerAdsIsLoaded();
}

} // extern "C"
