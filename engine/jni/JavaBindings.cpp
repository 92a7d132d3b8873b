/*
 * Lists the Java methods and native functions that cross the JNI boundary and binds the native
 * ones to the running VM. registerNatives() walks the table from all(), takes the function stored
 * in a native row or else looks up the exported symbol that jniSymbolName() spells, and registers
 * it with the row's class. A row that cannot be bound is passed over, so one absent class or
 * symbol does not stop the others. Rows for static Java methods are plain data here.
 */
#include "engine/jni/JavaBindings.h"

#include "engine/jni/JniEventQueue.h"
#include "engine/jni/JniHelper.h"

#include <cstdio>

#include <dlfcn.h>

namespace engine {

namespace {

constexpr JavaBinding::Kind kStatic = JavaBinding::Kind::StaticMethod;
constexpr JavaBinding::Kind kNative = JavaBinding::Kind::Native;

// Joins string literals at compile time, so `name` must itself be a literal.
#define QUILLORA_CLASS(name) "net/tessivane/quillora/" name

// Escapes one part of a JNI symbol name as the JNI naming rules mangle it.
void appendMangled(std::string& out, const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        switch (*c) {
        // An unescaped underscore separates the parts of a JNI name, so net/tessivane becomes
        // net_tessivane.
        case '/':
            out += '_';
            break;
        // Without its own escape, a_b and a/b would give the same symbol.
        case '_':
            out += "_1";
            break;
        case ';':
            out += "_2";
            break;
        case '[':
            out += "_3";
            break;
        default:
            if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')) {
                out += *c;
            } else {
                // Underscore, 0, four hex digits and the terminator take 7 bytes.
                char escaped[8];
                // A dollar sign, 0x24, becomes _00024. The cast stops a char with its high bit set
                // from being sign-extended to more than four digits where char is signed.
                std::snprintf(escaped, sizeof escaped, "_0%04x", static_cast<unsigned char>(*c));
                out += escaped;
            }
        }
    }
}

} // namespace

const std::vector<JavaBinding>& JavaBindings::all()
{
    // A row holds kind, class, name and JNI signature, plus a function only where the engine
    // supplies it. The signature is needed to tell overloads apart: logEventJni appears twice for
    // each analytics class, with and without a Hashtable. As an example, (Ljava/lang/String;J)V
    // takes a String and a long and returns nothing.
    static const std::vector<JavaBinding> bindings = {
        // Activity: display cutout, app version, HTTP transport, key storage.
        {kStatic, QUILLORA_CLASS("Quillora"), "getTopCutoutAreaRectFactor", "()[F"},
        {kStatic, QUILLORA_CLASS("Quillora"), "getAppVersionJNI", "()Ljava/lang/String;"},
        {kStatic, QUILLORA_CLASS("Quillora"), "processURLLoaderRequestJNI",
         "(Ljava/lang/String;Ljava/util/HashMap;Ljava/io/ByteArrayOutputStream;)V"},
        {kStatic, QUILLORA_CLASS("Quillora"), "processURLLoaderPostRequestJNI",
         "(Ljava/lang/String;Ljava/util/HashMap;Ljava/lang/String;Ljava/util/HashMap;Ljava/io/"
         "ByteArrayOutputStream;)V"},
        {kStatic, QUILLORA_CLASS("Quillora"), "getStoredKeyJni", "(Ljava/lang/String;)Ljava/lang/String;"},
        {kStatic, QUILLORA_CLASS("Quillora"), "storeKeyJni", "(Ljava/lang/String;Ljava/lang/String;)Z"},
        {kNative, QUILLORA_CLASS("Quillora"), "nativeOnWindowLoseFocus", "()V"},
        {kNative, QUILLORA_CLASS("Quillora"), "nativeOnWindowGetFocus", "()V"},
        {kNative, QUILLORA_CLASS("Quillora"), "nativeOnBackKeyPressed", "()V"},

        // Analytics.
        {kStatic, QUILLORA_CLASS("AnalyticsFlurry"), "logEventJni", "(Ljava/lang/String;)V"},
        {kStatic, QUILLORA_CLASS("AnalyticsFlurry"), "logEventJni", "(Ljava/lang/String;Ljava/util/Hashtable;)V"},
        {kStatic, QUILLORA_CLASS("AppsFlyerProxy"), "logEventJni", "(Ljava/lang/String;)V"},
        {kStatic, QUILLORA_CLASS("AppsFlyerProxy"), "logEventJni", "(Ljava/lang/String;Ljava/util/Hashtable;)V"},

        // Store page and local notifications.
        {kStatic, QUILLORA_CLASS("MarketProxy"), "openAppPageInMarketJNI", "()V"},
        {kStatic, QUILLORA_CLASS("NotificationProxy"), "cancelAllDailyFreeGiftNotificationsJNI", "()V"},
        {kStatic, QUILLORA_CLASS("NotificationProxy"), "scheduleLocalNotificationJNI", "(Ljava/lang/String;J)V"},

        // Ad layer.
        {kStatic, QUILLORA_CLASS("RuvexAdsProxy"), "initializeJNI", "()V"},
        {kStatic, QUILLORA_CLASS("RuvexAdsProxy"), "initializeBannerJNI", "()V"},
        {kStatic, QUILLORA_CLASS("RuvexAdsProxy"), "initializeInterstitialJNI", "()V"},
        {kStatic, QUILLORA_CLASS("RuvexAdsProxy"), "initializeRewardVideoJNI", "()V"},
        {kStatic, QUILLORA_CLASS("RuvexAdsProxy"), "isInterstitialAdsReadyToShowJNI", "()Z"},
        {kStatic, QUILLORA_CLASS("RuvexAdsProxy"), "tryToShowInterstitialAdsJNI", "()V"},
        {kStatic, QUILLORA_CLASS("RuvexAdsProxy"), "tryToShowBannerAdsViewJNI", "()V"},
        {kStatic, QUILLORA_CLASS("RuvexAdsProxy"), "tryToHideBannerAdsViewJNI", "()V"},
        {kStatic, QUILLORA_CLASS("RuvexAdsProxy"), "isRewardAdsReadyToShowJNI", "()Z"},
        {kStatic, QUILLORA_CLASS("RuvexAdsProxy"), "tryToShowRewardAdsJNI", "()V"},
        {kNative, QUILLORA_CLASS("RuvexAdsProxy"), "nativeGetBannerAdsTopYPositionProportionInHeight", "()F"},
        {kNative, QUILLORA_CLASS("RuvexAdsProxy"), "nativeOnRuvexAdsSDKInitialized", "()V"},
        {kNative, QUILLORA_CLASS("RuvexAdsProxy"), "nativeOnInterstitialAdsDisplayed", "()V"},
        {kNative, QUILLORA_CLASS("RuvexAdsProxy"), "nativeOnInterstitialAdsClicked", "()V"},
        {kNative, QUILLORA_CLASS("RuvexAdsProxy"), "nativeOnInterstitialAdsWasHidden", "()V"},
        {kNative, QUILLORA_CLASS("RuvexAdsProxy"), "nativeOnGetRewardOfVideoAds", "()V"},
        {kNative, QUILLORA_CLASS("RuvexAdsProxy"), "nativeOnRewardAdsIsClosed", "()V"},
        {kNative, QUILLORA_CLASS("RuvexAdsProxy"), "nativeOnBannerStartInitialize", "()V"},
        {kNative, QUILLORA_CLASS("RuvexAdsProxy"), "nativeOnBannerAdsIsLoaded", "()V"},

        // Facebook.
        {kStatic, QUILLORA_CLASS("FacebookManager"), "tryToLoginWithFacebookJNI", "()V"},
        {kStatic, QUILLORA_CLASS("FacebookManager"), "tryToSendInvitationsToFriendsJNI", "()V"},
        {kStatic, QUILLORA_CLASS("FacebookManager"), "getFacebookTokenJNI", "()Ljava/lang/String;"},
        {kNative, QUILLORA_CLASS("FacebookManager"), "nativeOnFacebookLoginCanceled", "()V"},
        {kNative, QUILLORA_CLASS("FacebookManager"), "nativeOnFacebookLoginFailed", "()V"},
        {kNative, QUILLORA_CLASS("FacebookManager"), "nativeOnFacebookLoginSuccess", "()V"},
        {kNative, QUILLORA_CLASS("FacebookManager"), "nativeOnFacebookSendInvitationsSuccess", "(I)V"},

        // The engine's renderer.
        {kNative, "net/tessivane/engine/EngineRenderer", "nativeInit", "(II)V"},
        {kNative, "net/tessivane/engine/EngineRenderer", "nativeOnSurfaceChanged", "(II)V"},
        {kNative, "net/tessivane/engine/EngineRenderer", "nativeQueueEvent", "(Ljava/lang/Runnable;)V",
         reinterpret_cast<void*>(&JniEventQueue::nativeQueueEvent)},
    };
    return bindings;
}

// Puts one underscore between the mangled class and method: nativeInit of
// net/tessivane/engine/EngineRenderer gives Java_net_tessivane_engine_EngineRenderer_nativeInit.
// The signature is left out, so two native overloads in one class would share a symbol; the table
// has no such pair.
std::string JavaBindings::jniSymbolName(const JavaBinding& binding)
{
    std::string name = "Java_";
    appendMangled(name, binding.classPath);
    name += '_';
    appendMangled(name, binding.name);
    return name;
}

int JavaBindings::registerNatives(JNIEnv* env)
{
    if (env == nullptr) {
        return 0;
    }
    int bound = 0;
    for (const JavaBinding& binding : all()) {
        if (binding.kind != kNative) {
            continue;
        }
        void* function = binding.function;
        if (function == nullptr) {
            // Searches the program and the libraries in its global scope. The function must be
            // exported under its unmangled C name; a static or hidden one is not found.
            function = dlsym(RTLD_DEFAULT, jniSymbolName(binding).c_str());
        }
        // Skipped before the class is looked up, and not counted in the result.
        if (function == nullptr) {
            continue;
        }
        jclass javaClass = env->FindClass(binding.classPath);
        if (javaClass == nullptr) {
            // A failed FindClass leaves a Java exception pending, and the JNI calls for the next
            // row may not be made until it is cleared.
            JniHelper::clearException(env);
            continue;
        }
        // Some versions of jni.h declare these fields as plain char*, hence the casts;
        // registration only reads the strings.
        JNINativeMethod method{const_cast<char*>(binding.name), const_cast<char*>(binding.signature), function};
        // Registering one method at a time lets a row fail alone, for example when the class
        // declares no native method of that name and signature.
        if (env->RegisterNatives(javaClass, &method, 1) == JNI_OK) {
            ++bound;
        }
        // A failed registration can leave an exception pending as well, so this runs after either
        // outcome.
        JniHelper::clearException(env);
        // Local references are freed automatically only on return to Java or when the thread
        // detaches, so without this each row that found its class would hold one until then.
        env->DeleteLocalRef(javaClass);
    }
    return bound;
}

} // namespace engine
