/*
 * Plays the Java test ads through JNI and counts frames to pin down when each one loads, shows and
 * reports. A test sets the quillora.testAds property, loads the proxy class, calls its static
 * methods and steps frames. Notices travel back from Java through the bound natives to AdsManager,
 * whose callbacks add a word to heard_, so that list gives both the kind and the order of what
 * arrived. AdsManager and the Java property outlive a test, and TearDown puts both back.
 */
#include "app/GameShellFixture.h"

#include "engine/jni/JniConvert.h"
#include "engine/jni/JniEventQueue.h"
#include "engine/jni/JniHelper.h"
#include "src/foundation/StatisticsManager.h"
#include "src/monetisation/AdsManager.h"

#include <string>
#include <vector>

#include <dlfcn.h>
#include <jni.h>

using engine::JniConvert;
using engine::JniHelper;

namespace {

// All four counts are in stepped frames, 60 to the second: loading takes half a second, a video
// two, and an interstitial needs 2.5 s to come up, which is past the 2 s of the continue button.
constexpr int kLoadFrames = 30;
constexpr int kVideoFrames = 120;
// An interstitial covers the window only after the hand-over's continue button has shown (2 s).
constexpr int kInterstitialComingUpFrames = 150;
// 180 / 60 gives the three seconds an interstitial stays up.
constexpr int kInterstitialShownFrames = 180;

// The desktop Java side's ad class, fresh from the jar for each test, with its notices bound to
// the library's exported natives and its renderer's queue to the engine's, as a device binds them.
class TestAdNetworkTest : public GameShellFixture {
protected:
    void SetUp() override
    {
        GameShellFixture::SetUp();
        env_ = JniHelper::getEnv();
        AdsManager* ads = AdsManager::sharedInstance();
        // These callbacks hold this fixture's address, which is why TearDown has to replace them.
        ads->setCallbackWhenInterstitialAdsIsDisplayed([this] { heard_.push_back("displayed"); });
        ads->setCallbackWhenInterstitialAdsIsHidden([this] { heard_.push_back("hidden"); });
        ads->setCallbackWhenGetRewardOfVideoAds([this] { heard_.push_back("reward"); });
        ads->setCallbackWhenRewardAdsIsClosed([this] { heard_.push_back("closed"); });
    }
    void TearDown() override
    {
        // The property belongs to the whole Java VM, so it must not stay on for later tests.
        setTestAdsProperty("false");
        AdsManager* ads = AdsManager::sharedInstance();
        // Empty callbacks take the place of those that point at this fixture, since the manager
        // lives on after it. The four setters have one signature, so one loop can call each
        // through its member pointer.
        for (auto set :
             {&AdsManager::setCallbackWhenInterstitialAdsIsDisplayed,
              &AdsManager::setCallbackWhenInterstitialAdsIsHidden, &AdsManager::setCallbackWhenRewardAdsIsClosed,
              &AdsManager::setCallbackWhenGetRewardOfVideoAds})
            (ads->*set)([] {});
        // Still null when a test ended before the class was loaded.
        if (proxy_ != nullptr)
            env_->DeleteLocalRef(proxy_);
        GameShellFixture::TearDown();
    }

    void setTestAdsProperty(const char* value)
    {
        jclass system = env_->FindClass("java/lang/System");
        jmethodID set =
            env_->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
        jstring key = JniConvert::newJavaString(env_, "quillora.testAds");
        jstring text = JniConvert::newJavaString(env_, value);
        // setProperty returns the value it replaced, or null if there was none, hence the null
        // check before the references are deleted.
        jobject previous = env_->CallStaticObjectMethod(system, set, key, text);
        JniHelper::clearException(env_);
        for (jobject local :
             {static_cast<jobject>(system), static_cast<jobject>(key), static_cast<jobject>(text), previous})
            if (local != nullptr)
                env_->DeleteLocalRef(local);
    }

    // Loads the ad class and its renderer afresh and binds their natives.
    void loadProxy()
    {
        // The assertions in here leave only this helper, so tests call it inside
        // ASSERT_NO_FATAL_FAILURE to stop as well when loading or binding fails.
        engine::JniMethodInfo info;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "net/tessivane/testing/DesktopClasses", "loadFresh",
                                                   "(Ljava/lang/String;[Ljava/lang/String;)[Ljava/lang/Class;"));
        jclass stringClass = env_->FindClass("java/lang/String");
        jobjectArray names = env_->NewObjectArray(2, stringClass, nullptr);
        // The order matters: the classes come back in it, and the proxy is read at index 0 and the
        // renderer at index 1.
        const char* classNames[] = {"net.tessivane.quillora.RuvexAdsProxy", "net.tessivane.engine.EngineRenderer"};
        for (int i = 0; i < 2; ++i) {
            jstring name = JniConvert::newJavaString(env_, classNames[i]);
            env_->SetObjectArrayElement(names, i, name);
            env_->DeleteLocalRef(name);
        }
        jstring jar = JniConvert::newJavaString(env_, QUILLORA_JAVA_JAR);
        auto classes = static_cast<jobjectArray>(env_->CallStaticObjectMethod(info.classID, info.methodID, jar, names));
        JniHelper::clearException(env_);
        // Native code that doesn't return to Java keeps its local references until it deletes
        // them, so each is dropped once used.
        env_->DeleteLocalRef(info.classID);
        env_->DeleteLocalRef(jar);
        env_->DeleteLocalRef(names);
        env_->DeleteLocalRef(stringClass);
        ASSERT_NE(classes, nullptr);
        // This reference is kept for the whole test and deleted in TearDown.
        proxy_ = static_cast<jclass>(env_->GetObjectArrayElement(classes, 0));
        auto renderer = static_cast<jclass>(env_->GetObjectArrayElement(classes, 1));
        env_->DeleteLocalRef(classes);

        const char* notices[] = {"nativeOnRuvexAdsSDKInitialized", "nativeOnInterstitialAdsDisplayed",
                                 "nativeOnInterstitialAdsClicked", "nativeOnInterstitialAdsWasHidden",
                                 "nativeOnGetRewardOfVideoAds",    "nativeOnRewardAdsIsClosed",
                                 "nativeOnBannerStartInitialize",  "nativeOnBannerAdsIsLoaded"};
        for (const char* notice : notices) {
            // JNI's naming rule: Java_, then package and class with underscores for dots, then the
            // method. For nativeOnRewardAdsIsClosed the symbol ends in
            // RuvexAdsProxy_nativeOnRewardAdsIsClosed.
            const std::string symbol = std::string("Java_net_tessivane_quillora_RuvexAdsProxy_") + notice;
            // Searches the libraries already loaded into the process, so a native that is not
            // exported or was renamed fails here with its symbol in the message.
            void* function = dlsym(RTLD_DEFAULT, symbol.c_str());
            ASSERT_NE(function, nullptr) << symbol;
            JNINativeMethod method{const_cast<char*>(notice), const_cast<char*>("()V"), function};
            ASSERT_EQ(env_->RegisterNatives(proxy_, &method, 1), JNI_OK) << notice;
        }
        // Runnables that Java queues on the renderer go to the engine's own queue through this
        // binding.
        JNINativeMethod queue{const_cast<char*>("nativeQueueEvent"), const_cast<char*>("(Ljava/lang/Runnable;)V"),
                              reinterpret_cast<void*>(&engine::JniEventQueue::nativeQueueEvent)};
        ASSERT_EQ(env_->RegisterNatives(renderer, &queue, 1), JNI_OK);
        env_->DeleteLocalRef(renderer);
    }

    // For static methods without arguments or result. A Java exception fails the test and is
    // cleared, because further JNI calls with one pending are not allowed.
    void call(const char* method)
    {
        jmethodID id = env_->GetStaticMethodID(proxy_, method, "()V");
        ASSERT_NE(id, nullptr) << method;
        env_->CallStaticVoidMethod(proxy_, id);
        EXPECT_FALSE(JniHelper::clearException(env_)) << method;
    }
    bool ask(const char* method)
    {
        jmethodID id = env_->GetStaticMethodID(proxy_, method, "()Z");
        // A method that isn't found also answers false, and the lookup's pending NoSuchMethodError
        // is cleared just below.
        const bool answer = id != nullptr && env_->CallStaticBooleanMethod(proxy_, id) == JNI_TRUE;
        JniHelper::clearException(env_);
        return answer;
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            director()->stepFrame(kFrame);
    }

    JNIEnv* env_ = nullptr;
    jclass proxy_ = nullptr;
    std::vector<std::string> heard_;
};

} // namespace

TEST_F(TestAdNetworkTest, WithoutTheFlagNoAdIsEverReady)
{
    setTestAdsProperty("false");
    ASSERT_NO_FATAL_FAILURE(loadProxy());
    for (const char* method :
         {"initializeJNI", "initializeBannerJNI", "initializeInterstitialJNI", "initializeRewardVideoJNI"})
        call(method);
    // Ten frames more than a load takes, so an ad that was merely late would show up.
    frames(kLoadFrames + 10);
    EXPECT_FALSE(ask("isInterstitialAdsReadyToShowJNI"));
    EXPECT_FALSE(ask("isRewardAdsReadyToShowJNI"));
    call("tryToShowInterstitialAdsJNI");
    call("tryToShowRewardAdsJNI");
    // 150 + 180 + 10 = 340 frames, longer than a whole interstitial or video, so any notice would
    // have arrived by now.
    frames(kInterstitialComingUpFrames + kInterstitialShownFrames + 10);
    EXPECT_TRUE(heard_.empty());
    EXPECT_FALSE(ask("isTestInterstitialShownJNI"));
}

// The interstitial comes up after the hand-over's continue button, covers the window for three
// seconds (the host draws its stand-in meanwhile) and reports as a device's would.
TEST_F(TestAdNetworkTest, AnInterstitialComesUpLateShowsForThreeSecondsAndReportsAsADeviceWould)
{
    setTestAdsProperty("true");
    ASSERT_NO_FATAL_FAILURE(loadProxy());
    call("initializeInterstitialJNI");
    // Stops one frame short of the load time; the next single frame has to make the difference.
    // The later waits are split the same way, 149 + 1 and 179 + 1, to fix each change to its exact
    // frame.
    frames(kLoadFrames - 1);
    EXPECT_FALSE(ask("isInterstitialAdsReadyToShowJNI")) << "still loading";
    frames(1);
    ASSERT_TRUE(ask("isInterstitialAdsReadyToShowJNI"));

    call("tryToShowInterstitialAdsJNI");
    EXPECT_TRUE(heard_.empty()) << "no notice from inside the show call";
    EXPECT_FALSE(ask("isInterstitialAdsReadyToShowJNI")) << "one ad shows at a time";
    frames(kInterstitialComingUpFrames - 1);
    EXPECT_TRUE(heard_.empty()) << "still coming up";
    EXPECT_FALSE(ask("isTestInterstitialShownJNI"));
    frames(1);
    EXPECT_EQ(heard_, std::vector<std::string>{"displayed"});
    EXPECT_TRUE(ask("isTestInterstitialShownJNI"));
    frames(kInterstitialShownFrames - 1);
    EXPECT_EQ(heard_.size(), 1u);
    EXPECT_TRUE(ask("isTestInterstitialShownJNI"));
    frames(1);
    EXPECT_EQ(heard_, (std::vector<std::string>{"displayed", "hidden"}));
    EXPECT_FALSE(ask("isTestInterstitialShownJNI"));
    // Showing uses the ad up, so the next one needs a full load of 30 frames before it is ready.
    EXPECT_FALSE(ask("isInterstitialAdsReadyToShowJNI"));
    frames(kLoadFrames);
    EXPECT_TRUE(ask("isInterstitialAdsReadyToShowJNI")) << "the next one has loaded";
}

TEST_F(TestAdNetworkTest, ARewardedVideoPaysItsRewardOnceThenCloses)
{
    setTestAdsProperty("true");
    ASSERT_NO_FATAL_FAILURE(loadProxy());
    call("initializeRewardVideoJNI");
    frames(kLoadFrames);
    ASSERT_TRUE(ask("isRewardAdsReadyToShowJNI"));
    call("tryToShowRewardAdsJNI");
    // The second request comes while the first video is running and must not lead to a second
    // reward.
    call("tryToShowRewardAdsJNI");
    frames(kVideoFrames - 1);
    EXPECT_TRUE(heard_.empty());
    // The first frame completes the 120 of the video; the other 30 leave time for a repeated
    // notice, which the exact comparison would catch.
    frames(1 + kLoadFrames);
    EXPECT_EQ(heard_, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_FALSE(ask("isTestInterstitialShownJNI")) << "a video has no stand-in";
}

// The started notice reaches the bridge, which sets up the three kinds of ad on the ad layer
// that sent it (a native's class lookups go through its caller's loader).
TEST_F(TestAdNetworkTest, StartingSetsUpEveryKindOfAdThroughTheBridge)
{
    setTestAdsProperty("true");
    ASSERT_NO_FATAL_FAILURE(loadProxy());
    AdsManager::sharedInstance()->initializeAds();
    std::vector<std::string> events;
    // The sink writes to a local list, so it is taken off again before the test ends.
    StatisticsManager::sharedInstance()->setEventSink(
        [&events](const std::string& name, const StatisticsManager::Parameters*) { events.push_back(name); });
    // Only the start is called here. Nothing in this test sets up the single kinds of ad, so their
    // being ready below shows that the bridge did it.
    call("initializeJNI");
    // One frame for the started notice, then a full load time for the ads it sets up.
    frames(1 + kLoadFrames);
    StatisticsManager::sharedInstance()->setEventSink(nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"BannerToShow", "Banner_Received"}));
    EXPECT_TRUE(ask("isInterstitialAdsReadyToShowJNI"));
    EXPECT_TRUE(ask("isRewardAdsReadyToShowJNI"));
}
