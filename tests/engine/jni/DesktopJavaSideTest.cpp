/*
 * Calls static methods of the desktop Java classes through JNI and checks their return values, the
 * files they write and the thread on which a callback arrives. The fixture looks up classes and
 * method ids, and turns Java strings into C++ ones for comparison. Results on disk are read back
 * from the data directory of the test JVM. After the Java calls the tests clear and check for a
 * pending exception, since most JNI functions must not be called while one is pending.
 */
#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/jni/JniConvert.h"
#include "engine/jni/JniEventQueue.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JniMap.h"
#include "java/JavaDoubles.h"
#include "java/JvmTestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

using engine::JniConvert;
using engine::JniHelper;
using engine::JniMap;

namespace {

// The counter sits outside the fixture because a native method bound through JNI is a plain
// function with no fixture to reach.
int loginFailures = 0;

void JNICALL countLoginFailure(JNIEnv*, jclass)
{
    ++loginFailures;
}

// The real desktop classes (quillora-java.jar), loaded beside the doubles.
class DesktopJavaSide : public ::testing::Test {
protected:
    void SetUp() override { env_ = JniHelper::getEnv(); }

    jclass load(const char* name)
    {
        // The caller owns the returned local reference and deletes it when done. A failed lookup
        // is reported here but does not stop the test.
        jclass javaClass = JavaDoubles::desktopClass(env_, (std::string("net.tessivane.quillora.") + name).c_str());
        EXPECT_NE(javaClass, nullptr) << name;
        return javaClass;
    }

    jmethodID method(jclass javaClass, const char* name, const char* signature)
    {
        // The signature has to match the Java declaration exactly, otherwise the lookup yields
        // null and leaves an exception pending.
        jmethodID id = env_->GetStaticMethodID(javaClass, name, signature);
        EXPECT_NE(id, nullptr) << name << signature;
        return id;
    }

    // A Java null becomes "<null>", which keeps it apart from an empty string. The argument is
    // passed even to methods without parameters, where the signature tells JNI to read none.
    std::string callString(const char* className, const char* name, const char* signature, jstring argument = nullptr)
    {
        jclass javaClass = load(className);
        auto text =
            static_cast<jstring>(env_->CallStaticObjectMethod(javaClass, method(javaClass, name, signature), argument));
        EXPECT_FALSE(JniHelper::clearException(env_));
        std::string result = text == nullptr ? "<null>" : JniConvert::toStdString(env_, text);
        if (text != nullptr) {
            env_->DeleteLocalRef(text);
        }
        env_->DeleteLocalRef(javaClass);
        return result;
    }

    static std::string readFile(const std::string& name)
    {
        // Binary mode keeps the bytes unchanged for exact comparison. A file that cannot be opened
        // reads as an empty string, so the comparison fails instead of the helper.
        std::ifstream in(std::filesystem::path(JvmTestEnvironment::dataDir()) / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    JNIEnv* env_ = nullptr;
};

} // namespace

TEST_F(DesktopJavaSide, AnswersAsADeviceWithoutTheServices)
{
    EXPECT_EQ(callString("Quillora", "getAppVersionJNI", "()Ljava/lang/String;"), QUILLORA_PROJECT_VERSION);
    EXPECT_EQ(callString("FacebookManager", "getFacebookTokenJNI", "()Ljava/lang/String;"), "<null>");

    jclass quillora = load("Quillora");
    jobject cutout = env_->CallStaticObjectMethod(quillora, method(quillora, "getTopCutoutAreaRectFactor", "()[F"));
    EXPECT_FALSE(JniHelper::clearException(env_));
    // A null array stands for a screen without a cutout and must come back without an exception.
    EXPECT_EQ(cutout, nullptr);
    env_->DeleteLocalRef(quillora);

    jclass ads = load("RuvexAdsProxy");
    for (const char* name : {"initializeJNI", "initializeBannerJNI", "initializeInterstitialJNI",
                             "initializeRewardVideoJNI", "tryToShowInterstitialAdsJNI", "tryToShowRewardAdsJNI"}) {
        env_->CallStaticVoidMethod(ads, method(ads, name, "()V"));
        EXPECT_FALSE(JniHelper::clearException(env_)) << name;
    }
    for (const char* name : {"isInterstitialAdsReadyToShowJNI", "isRewardAdsReadyToShowJNI"}) {
        bool ready = env_->CallStaticBooleanMethod(ads, method(ads, name, "()Z"));
        EXPECT_FALSE(JniHelper::clearException(env_));
        EXPECT_FALSE(ready) << name;
    }
    env_->DeleteLocalRef(ads);
}

TEST_F(DesktopJavaSide, AnalyticsEventsBecomeJsonLines)
{
    // The log collects lines across calls, so an old one would break the exact comparison below.
    // Removing a file that does not exist is no error here.
    std::filesystem::remove(std::filesystem::path(JvmTestEnvironment::dataDir()) / "analytics.log");
    jclass flurry = load("AnalyticsFlurry");
    jclass appsFlyer = load("AppsFlyerProxy");
    jstring launch = JniConvert::newJavaString(env_, "app_launch");
    // The quotes must come out escaped in the JSON. The emoji takes four bytes in UTF-8 but a
    // surrogate pair in a Java string, so it tests the conversion in both directions.
    jstring rating = JniConvert::newJavaString(env_, "Say \"hi\" \xF0\x9F\x98\x89");
    // The line break inside the value has to be written as an escape, or the event would spread
    // over two lines. The expected text has A before Result, although the table is filled the
    // other way round.
    jobject table = JniMap::newMap(env_, "java/util/Hashtable", {{"Result", "1"}, {"A", "x\ny"}});
    env_->CallStaticVoidMethod(appsFlyer, method(appsFlyer, "logEventJni", "(Ljava/lang/String;)V"), launch);
    EXPECT_FALSE(JniHelper::clearException(env_));
    env_->CallStaticVoidMethod(flurry, method(flurry, "logEventJni", "(Ljava/lang/String;Ljava/util/Hashtable;)V"),
                               rating, table);
    EXPECT_FALSE(JniHelper::clearException(env_));
    for (jobject local : {static_cast<jobject>(flurry), static_cast<jobject>(appsFlyer), static_cast<jobject>(launch),
                          static_cast<jobject>(rating), table}) {
        env_->DeleteLocalRef(local);
    }
    EXPECT_EQ(readFile("analytics.log"),
              "{\"service\":\"AppsFlyerProxy\",\"event\":\"app_launch\"}\n"
              "{\"service\":\"AnalyticsFlurry\",\"event\":\"Say \\\"hi\\\" \xF0\x9F\x98\x89\","
              "\"parameters\":{\"A\":\"x\\ny\",\"Result\":\"1\"}}\n");
}

TEST_F(DesktopJavaSide, NotificationsAreLogged)
{
    std::filesystem::remove(std::filesystem::path(JvmTestEnvironment::dataDir()) / "notifications.log");
    jclass proxy = load("NotificationProxy");
    jstring text = JniConvert::newJavaString(env_, "Your free Spin has arrived! Don't miss out!\xF0\x9F\x98\x8B");
    env_->CallStaticVoidMethod(proxy, method(proxy, "cancelAllDailyFreeGiftNotificationsJNI", "()V"));
    EXPECT_FALSE(JniHelper::clearException(env_));
    // The J in the signature reads a 64-bit value, and variadic arguments are not converted to it,
    // so the cast is needed.
    env_->CallStaticVoidMethod(proxy, method(proxy, "scheduleLocalNotificationJNI", "(Ljava/lang/String;J)V"), text,
                               static_cast<jlong>(86400));
    EXPECT_FALSE(JniHelper::clearException(env_));
    env_->DeleteLocalRef(text);
    env_->DeleteLocalRef(proxy);
    EXPECT_EQ(readFile("notifications.log"),
              "{\"action\":\"cancelAll\"}\n"
              "{\"action\":\"schedule\",\"text\":\"Your free Spin has arrived! Don't miss out!\xF0\x9F\x98\x8B\","
              "\"delaySeconds\":86400}\n");
}

TEST_F(DesktopJavaSide, KeysAreStoredReadableOnlyByTheUser)
{
    jclass quillora = load("Quillora");
    jmethodID store = method(quillora, "storeKeyJni", "(Ljava/lang/String;Ljava/lang/String;)Z");
    jmethodID get = method(quillora, "getStoredKeyJni", "(Ljava/lang/String;)Ljava/lang/String;");
    // Returns what Java answered, so a refused name shows up as false and not as an exception.
    auto storeKey = [&](const std::string& name, const std::string& value) {
        jstring javaName = JniConvert::newJavaString(env_, name);
        jstring javaValue = JniConvert::newJavaString(env_, value);
        bool stored = env_->CallStaticBooleanMethod(quillora, store, javaName, javaValue);
        EXPECT_FALSE(JniHelper::clearException(env_));
        env_->DeleteLocalRef(javaName);
        env_->DeleteLocalRef(javaValue);
        return stored;
    };
    auto storedKey = [&](const std::string& name) {
        jstring javaName = JniConvert::newJavaString(env_, name);
        auto value = static_cast<jstring>(env_->CallStaticObjectMethod(quillora, get, javaName));
        EXPECT_FALSE(JniHelper::clearException(env_));
        std::string result = value == nullptr ? "<null>" : JniConvert::toStdString(env_, value);
        env_->DeleteLocalRef(javaName);
        if (value != nullptr) {
            env_->DeleteLocalRef(value);
        }
        return result;
    };

    EXPECT_EQ(storedKey("settings"), "<null>");
    ASSERT_TRUE(storeKey("settings", "first"));
    // Storing under an existing name replaces the value: the next read gives the second text,
    // including its non-ASCII character.
    ASSERT_TRUE(storeKey("settings", "k3y \xE2\x9D\xA4"));
    EXPECT_EQ(storedKey("settings"), "k3y \xE2\x9D\xA4");
    struct stat info {};
    ASSERT_EQ(stat((JvmTestEnvironment::dataDir() + "/settings.key").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions, where 0600 is read and write
    // for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A name is a file name inside the document directory and nothing else.
    const std::string longest(64, 'k');
    // These cover a path upwards, a separator, an empty name, dots, a control character, a
    // non-ASCII letter and a length of 65. Reading such a name has to give null as well, not just
    // storing it.
    for (const std::string& name :
         {std::string("../outside"), std::string("a/b"), std::string(), std::string(".hidden"), std::string("x.key"),
          std::string("tab\t"), std::string("caf\xC3\xA9"), longest + "k"}) {
        EXPECT_FALSE(storeKey(name, "v")) << name;
        EXPECT_EQ(storedKey(name), "<null>") << name;
    }
    // The accepted side of the same limits: exactly 64 characters, and a mix of letters, digits,
    // underscore and hyphen.
    for (const std::string& name : {longest, std::string("Az09_-")}) {
        EXPECT_TRUE(storeKey(name, "v")) << name;
        EXPECT_EQ(storedKey(name), "v") << name;
    }
    // With the extension added, "../outside" would have landed in the parent directory, so that
    // place is checked directly.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(JvmTestEnvironment::dataDir()).parent_path() / "outside.key"));
    EXPECT_FALSE(JniHelper::clearException(env_));
    env_->DeleteLocalRef(quillora);
}

TEST_F(DesktopJavaSide, ALoginFailsOnTheRenderingThreadAfterTheCall)
{
    jclass renderer = JavaDoubles::desktopClass(env_, "net.tessivane.engine.EngineRenderer");
    jclass facebook = load("FacebookManager");
    ASSERT_NE(renderer, nullptr);
    JNINativeMethod queue{const_cast<char*>("nativeQueueEvent"), const_cast<char*>("(Ljava/lang/Runnable;)V"),
                          reinterpret_cast<void*>(&engine::JniEventQueue::nativeQueueEvent)};
    JNINativeMethod failed{const_cast<char*>("nativeOnFacebookLoginFailed"), const_cast<char*>("()V"),
                           reinterpret_cast<void*>(&countLoginFailure)};
    // Both native methods are bound before the login call, because calling an unbound one throws
    // UnsatisfiedLinkError in Java.
    ASSERT_EQ(env_->RegisterNatives(renderer, &queue, 1), JNI_OK);
    ASSERT_EQ(env_->RegisterNatives(facebook, &failed, 1), JNI_OK);

    engine::MainThreadQueue* mainThread = engine::Director::sharedDirector()->getMainThreadQueue();
    // Work left in the queue by earlier code is run before the counter is reset, so it cannot be
    // counted as this login's failure.
    mainThread->drain();
    loginFailures = 0;
    env_->CallStaticVoidMethod(facebook, method(facebook, "tryToLoginWithFacebookJNI", "()V"));
    EXPECT_FALSE(JniHelper::clearException(env_));
    // The failure is only queued at this point; it is delivered when the thread that owns the
    // queue drains it.
    EXPECT_EQ(loginFailures, 0);
    mainThread->drain();
    EXPECT_EQ(loginFailures, 1);
    env_->DeleteLocalRef(facebook);
    env_->DeleteLocalRef(renderer);
}
