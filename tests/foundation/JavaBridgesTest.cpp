/*
 * Checks the C++ classes that call into Java, using a test JVM whose doubles record each call as
 * text and return scripted answers. A test sets the answers, calls a proxy or manager, then
 * compares the recorded list, which shows both what was sent and what was held back. The
 * recordings and answers are shared by the process, so the fixture resets them around each test.
 */
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "java/JavaDoubles.h"
#include "java/JvmTestEnvironment.h"
#include "src/foundation/AppInformationManager.h"
#include "src/foundation/AppsFlyerProxy.h"
#include "src/foundation/FlurryProxy.h"
#include "src/foundation/ScreenAdapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The initializer registers the environment before main runs, so the JVM is set up ahead of the
// first test. GoogleTest owns the object and deletes it.
static auto* const jvmEnvironment = ::testing::AddGlobalTestEnvironment(new JvmTestEnvironment);

namespace {

class JavaBridgesTest : public ::testing::Test {
protected:
    void SetUp() override { JavaDoubles::reset(); }
    // The Java side's answers outlive the test otherwise, and a later one would read them.
    void TearDown() override
    {
        ScreenAdapter::scriptCutoutFactors(std::nullopt);
        JavaDoubles::reset();
    }
};

} // namespace

TEST_F(JavaBridgesTest, AnalyticsEventsReachTheirJavaClass)
{
    // A null name sends nothing, with or without parameters, so the list below starts at "Plain".
    FlurryProxy::logEvent(nullptr);
    FlurryProxy::logEvent(nullptr, FlurryProxy::Parameters{{"a", "1"}});
    FlurryProxy::logEvent("Plain");
    FlurryProxy::logEvent("Empty", FlurryProxy::Parameters{});
    // The pairs arrive sorted by key, whatever order they were given in. The emoji lies outside
    // the Basic Multilingual Plane, where JNI's modified UTF-8 differs from standard UTF-8, so it
    // shows that the text is converted properly.
    FlurryProxy::logEvent("Pairs", FlurryProxy::Parameters{{"b", "2"}, {"a", "1"}, {"ü", "😀"}});
    AppsFlyerProxy::onAppLaunchUp();
    EXPECT_EQ(JavaDoubles::calls(), (std::vector<std::string>{
                                        "AnalyticsFlurry.logEventJni(Plain)",
                                        "AnalyticsFlurry.logEventJni(Empty, {})",
                                        "AnalyticsFlurry.logEventJni(Pairs, {a=1, b=2, ü=😀})",
                                        "AppsFlyerProxy.logEventJni(app_launch)",
                                    }));
}

TEST_F(JavaBridgesTest, CutoutIsAskedForOnceAndNeedsFourFactors)
{
    engine::Director::sharedDirector()->setOpenGLView(engine::GLView::sharedOpenGLView());
    engine::GLView::sharedOpenGLView()->setFrameSize(1080, 2340);
    struct Case {
        const char* answer; // null: the Java side answers null
        int bottom;
        bool empty;
    };
    // The fourth factor is the cutout's depth from the top: 0.05 of 2340 is 117, and 2340 - 117
    // gives the bottom edge 2223. Factors after the fourth are ignored, and fewer than four leave
    // the area empty.
    const Case cases[] = {
        {"0.3,0,0.7,0.05", 2223, false},
        {"0.3,0,0.7,0.05,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", 2223, false},
        {"0.3,0,0.7", 0, true},
        {"", 0, true},
        {nullptr, 0, true}};
    for (const Case& c : cases) {
        JavaDoubles::reset();
        if (c.answer != nullptr) {
            JavaDoubles::setAnswer("Quillora.getTopCutoutAreaRectFactor", c.answer);
        }
        // The answer is kept for the whole process; without this reset the later cases would reuse
        // the first one and record no call.
        ScreenAdapter::resetProcessWideValues();
        ScreenAdapter adapter;
        adapter.onScreenSizeChanged(1080, 2340);
        // This second adapter takes the kept answer, so the list holds one call, even where that
        // answer was null or unusable.
        ScreenAdapter later;
        EXPECT_EQ(adapter.getTopCutoutAreaInfo()->getBottom(), c.bottom) << (c.answer ? c.answer : "null");
        EXPECT_EQ(later.getTopCutoutAreaInfo()->isEmpty(), c.empty);
        EXPECT_EQ(JavaDoubles::calls(), std::vector<std::string>{"Quillora.getTopCutoutAreaRectFactor()"});
    }
}

TEST_F(JavaBridgesTest, VersionIsAskedAfreshEveryTime)
{
    JavaDoubles::setAnswer("Quillora.getAppVersionJNI", "2.13.4");
    EXPECT_EQ(AppInformationManager::sharedInstance()->getCurrentVersionString(), "2.13.4");
    JavaDoubles::setAnswer("Quillora.getAppVersionJNI", "2.14");
    EXPECT_EQ(AppInformationManager::sharedInstance()->getCurrentVersionString(), "2.14");
    // Creating the manager asked once more, for the version numbers.
    EXPECT_EQ(JavaDoubles::callCount(), 3);
    // The numbers were read from "2.13.4" when the manager was created and are not refreshed, so
    // the minor version stays 13 after the answer changed to "2.14".
    EXPECT_EQ(AppInformationManager::sharedInstance()->getMajorVersion(), 2);
    EXPECT_EQ(AppInformationManager::sharedInstance()->getMinorVersion(), 13);
}

TEST_F(JavaBridgesTest, TimedEventsAreSentOnlyWhenTheyStart)
{
    FlurryProxy::logTimedEventStart("Plain");
    FlurryProxy::logTimedEventStart("Pairs", FlurryProxy::Parameters{{"a", "1"}});
    // None of the three end calls leaves a trace in the list.
    FlurryProxy::logTimedEventEnd("Plain");
    FlurryProxy::logTimedEventEnd("Pairs", FlurryProxy::Parameters{{"a", "1"}});
    FlurryProxy::logEventEnd("Pairs", FlurryProxy::Parameters{{"a", "1"}});
    EXPECT_EQ(JavaDoubles::calls(), (std::vector<std::string>{
                                        "AnalyticsFlurry.logEventJni(Plain)",
                                        "AnalyticsFlurry.logEventJni(Pairs, {a=1})",
                                    }));
}
