/*
 * Calls the native functions through which Java reports on ads and checks what they set off:
 * callbacks, daily counts, analytics events and calls back to Java. Events end in the
 * RecordedEvents sink, outgoing calls in the Java doubles. AdsManager and UserDataManager are
 * shared instances, so the count tests first bring them to a known state and TearDown() replaces
 * the callbacks. The bridge comes into being with initializeAds(), and no ad is shown until the
 * notice that the ad layer has started arrives.
 */
#include "app/GameShellFixture.h"

#include "monetisation/RecordedEvents.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/AdsManager.h"
#include "src/monetisation/AdsManagerBridge.h"

#include <memory>
#include <string>
#include <vector>

#include <jni.h>

extern "C" {
// The names follow JNI's pattern: Java_, then package, class and method joined by underscores. C
// linkage keeps them unmangled, so a rename on either side breaks the binding. The tests pass null
// for both arguments, which works as long as the functions use neither.
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRuvexAdsSDKInitialized(JNIEnv*, jclass);
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsDisplayed(JNIEnv*, jclass);
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsClicked(JNIEnv*, jclass);
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsWasHidden(JNIEnv*, jclass);
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnGetRewardOfVideoAds(JNIEnv*, jclass);
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRewardAdsIsClosed(JNIEnv*, jclass);
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnBannerStartInitialize(JNIEnv*, jclass);
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnBannerAdsIsLoaded(JNIEnv*, jclass);
}

namespace {

// Each of the ad layer's notices, as the Java side calls it.
class AdNoticesTest : public GameShellFixture {
protected:
    void SetUp() override
    {
        GameShellFixture::SetUp();
        recorded_ = std::make_unique<RecordedEvents>();
    }
    void TearDown() override
    {
        // The tests' lambdas capture local variables by reference, while the manager lives on.
        // Giving the four setters an empty callback keeps a later notice from running a lambda
        // whose variables are gone.
        for (auto set :
             {&AdsManager::setCallbackWhenInterstitialAdsIsDisplayed,
              &AdsManager::setCallbackWhenInterstitialAdsIsHidden, &AdsManager::setCallbackWhenRewardAdsIsClosed,
              &AdsManager::setCallbackWhenGetRewardOfVideoAds})
            (ads()->*set)([] {});
        // The recorder removes its sink when destroyed, so it goes before the base fixture, in the
        // reverse order of SetUp().
        recorded_.reset();
        GameShellFixture::TearDown();
    }
    static AdsManager* ads() { return AdsManager::sharedInstance(); }
    static UserDataManager* settings() { return UserDataManager::sharedInstance(); }

    std::unique_ptr<RecordedEvents> recorded_;
};

} // namespace

TEST_F(AdNoticesTest, DisplayedRunsTheCallbackFirstThenLogsAndCountsTheInterstitial)
{
    // A first ad puts the counts on today, whatever day the shared clock shows.
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsDisplayed(nullptr, nullptr);
    // The event of this first ad is dropped as well, leaving the list for the second one.
    recorded_->events.clear();
    const int before = ads()->getInterstitialAdsPresentCountToday();
    // -1 cannot be a count, so it would give away a callback that never ran.
    int countSeenByCallback = -1;
    ads()->setCallbackWhenInterstitialAdsIsDisplayed(
        [&] { countSeenByCallback = settings()->getInterstitialAdsPresentCountToday(); });
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsDisplayed(nullptr, nullptr);
    EXPECT_EQ(countSeenByCallback, before) << "the callback runs before the count";
    // The manager and the settings both hold the count and must agree. If before is 1, the
    // callback sees 1 and both read 2 afterwards.
    EXPECT_EQ(ads()->getInterstitialAdsPresentCountToday(), before + 1);
    EXPECT_EQ(settings()->getInterstitialAdsPresentCountToday(), before + 1);
    EXPECT_EQ(recorded_->events, std::vector<std::string>{"Interstitial_Viewed Network=RuvexAds"});

    recorded_->events.clear();
    // The click reports the count that the display notice has already raised, hence before + 1 and
    // not before.
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsClicked(nullptr, nullptr);
    EXPECT_EQ(recorded_->events,
              std::vector<std::string>{"ClickInterstitialAds PresentCount=" + std::to_string(before + 1)});
}

TEST_F(AdNoticesTest, TheFirstInterstitialOfANewDayStartsBothCountsAgain)
{
    settings()->shouldResetAdsPresentCount();
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsDisplayed(nullptr, nullptr);
    // A count of 4 makes the reset visible: the 0 expected below cannot be a value that was simply
    // never set.
    settings()->saveRewardAdsPresentCountToday(4);
    // 86400 seconds move the stored date into the past, which is what triggers the reset.
    clock().advance(24 * 3600);
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsDisplayed(nullptr, nullptr);
    // The reset comes before the new ad is counted, so the result is 1. The other order would
    // leave 0.
    EXPECT_EQ(ads()->getInterstitialAdsPresentCountToday(), 1);
    EXPECT_EQ(settings()->getInterstitialAdsPresentCountToday(), 1);
    EXPECT_EQ(ads()->getRewardAdsPresentCountToday(), 0);
    EXPECT_FALSE(settings()->shouldResetAdsPresentCount()) << "today's date is stored";
}

TEST_F(AdNoticesTest, EachNoticeRunsItsOwnCallbackAndTheBannerNoticesOnlyLog)
{
    // One shared list shows which callbacks ran and in what order, so a notice tied to another's
    // callback would fail the comparison.
    std::vector<std::string> ran;
    ads()->setCallbackWhenInterstitialAdsIsHidden([&] { ran.push_back("hidden"); });
    ads()->setCallbackWhenGetRewardOfVideoAds([&] { ran.push_back("reward"); });
    ads()->setCallbackWhenRewardAdsIsClosed([&] { ran.push_back("closed"); });
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnGetRewardOfVideoAds(nullptr, nullptr);
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRewardAdsIsClosed(nullptr, nullptr);
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsWasHidden(nullptr, nullptr);
    EXPECT_EQ(ran, (std::vector<std::string>{"reward", "closed", "hidden"}));
    // These three notices hand over to their callback and log nothing themselves.
    EXPECT_TRUE(recorded_->events.empty());

    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnBannerStartInitialize(nullptr, nullptr);
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnBannerAdsIsLoaded(nullptr, nullptr);
    EXPECT_EQ(recorded_->events, (std::vector<std::string>{"BannerToShow", "Banner_Received"}));
}

TEST_F(AdNoticesTest, ANoticeWithoutACallbackRunsTheDefault)
{
    // This test sets no callback itself. The notices must still run to their end, and log nothing.
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsWasHidden(nullptr, nullptr);
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRewardAdsIsClosed(nullptr, nullptr);
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnGetRewardOfVideoAds(nullptr, nullptr);
    EXPECT_TRUE(recorded_->events.empty());
}

TEST_F(AdNoticesTest, UntilTheAdLayerHasStartedNothingIsShownWhateverItSaysIsReady)
{
    // rfind with position 0 keeps the lines that begin with the ad proxy's name, so other calls of
    // the game to Java do not disturb the comparisons.
    auto adLayerCalls = [] {
        std::vector<std::string> calls;
        for (const std::string& call : JavaDoubles::calls())
            if (call.rfind("RuvexAdsProxy.", 0) == 0)
                calls.push_back(call);
        return calls;
    };
    // A notice before there is a bridge changes nothing.
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRuvexAdsSDKInitialized(nullptr, nullptr);
    ASSERT_EQ(AdsManagerBridge::current(), nullptr);
    ads()->initializeAds();
    AdsManagerBridge* bridge = AdsManagerBridge::current();
    ASSERT_NE(bridge, nullptr);
    // Starting takes two steps: initializeAds() makes the bridge and asks Java to begin, and the
    // flag stays false until Java's notice comes back.
    EXPECT_FALSE(bridge->isSDKInitialized());
    EXPECT_EQ(adLayerCalls(), std::vector<std::string>{"RuvexAdsProxy.initializeJNI()"});

    JavaDoubles::reset();
    // Java answers ready for both kinds, so the refusals below must come from the missing start
    // notice.
    JavaDoubles::setAnswer("RuvexAdsProxy.isInterstitialAdsReadyToShowJNI", "true");
    JavaDoubles::setAnswer("RuvexAdsProxy.isRewardAdsReadyToShowJNI", "true");
    EXPECT_FALSE(ads()->tryToShowInterstitialAdsIfReady()) << "ready, but the ad layer has not started";
    EXPECT_FALSE(ads()->isRewardVideoAdsReadyToPlay());
    ads()->tryToShowRewardVideoAdsIfReady();
    bridge->tryToShowBanner();
    ads()->hideBannerIfShown();
    // The interstitial path asks Java even before the start, while the reward and banner paths
    // stop before making a call.
    EXPECT_EQ(adLayerCalls(), std::vector<std::string>{"RuvexAdsProxy.isInterstitialAdsReadyToShowJNI()"})
        << "only the interstitial's readiness is asked";

    JavaDoubles::reset();
    // With a bridge in place the same notice sets the flag and then sets up the three kinds in a
    // fixed order: banner, interstitial, reward video.
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRuvexAdsSDKInitialized(nullptr, nullptr);
    EXPECT_TRUE(bridge->isSDKInitialized());
    EXPECT_EQ(adLayerCalls(), (std::vector<std::string>{"RuvexAdsProxy.initializeBannerJNI()",
                                                        "RuvexAdsProxy.initializeInterstitialJNI()",
                                                        "RuvexAdsProxy.initializeRewardVideoJNI()"}));

    JavaDoubles::reset();
    JavaDoubles::setAnswer("RuvexAdsProxy.isInterstitialAdsReadyToShowJNI", "true");
    JavaDoubles::setAnswer("RuvexAdsProxy.isRewardAdsReadyToShowJNI", "true");
    // The same five requests as before the start now get through and make six calls. The
    // interstitial asks and then shows, while the reward video's readiness is asked once for the
    // query and the showing together.
    EXPECT_TRUE(ads()->tryToShowInterstitialAdsIfReady());
    EXPECT_TRUE(ads()->isRewardVideoAdsReadyToPlay());
    ads()->tryToShowRewardVideoAdsIfReady();
    bridge->tryToShowBanner();
    ads()->hideBannerIfShown();
    EXPECT_EQ(adLayerCalls(),
              (std::vector<std::string>{
                  "RuvexAdsProxy.isInterstitialAdsReadyToShowJNI()", "RuvexAdsProxy.tryToShowInterstitialAdsJNI()",
                  "RuvexAdsProxy.isRewardAdsReadyToShowJNI()", "RuvexAdsProxy.tryToShowRewardAdsJNI()",
                  "RuvexAdsProxy.tryToShowBannerAdsViewJNI()", "RuvexAdsProxy.tryToHideBannerAdsViewJNI()"}));
}
