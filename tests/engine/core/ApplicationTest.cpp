/*
 * Runs a minimal application twice, once with a launch that succeeds and once with one that fails,
 * and checks the exit codes, the shared instance and the desktop defaults.
 */
#include "engine/base/Application.h"
#include "engine/base/Director.h"

#include <gtest/gtest.h>

namespace {

struct TestApplication : engine::Application {
    bool launchResult = true;
    int launches = 0;
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        return launchResult;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(ApplicationTest, RunFinishesLaunchingAndTheInstanceIsShared)
{
    TestApplication app;
    EXPECT_EQ(engine::Application::sharedApplication(), &app);
    EXPECT_EQ(app.run(), 0);
    app.launchResult = false;
    // A refused launch turns into exit code 1, and the hook still ran, so launches reaches 2.
    EXPECT_EQ(app.run(), 1);
    EXPECT_EQ(app.launches, 2);
    EXPECT_EQ(app.getCurrentLanguage(), engine::LanguageType::English);
    EXPECT_EQ(app.getTargetPlatform(), engine::TargetPlatform::Desktop);
    const double before = engine::Director::sharedDirector()->getAnimationInterval();
    app.setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(engine::Director::sharedDirector()->getAnimationInterval(), 1.0 / 30);
    // The director is shared by the whole process, so the old interval goes back.
    engine::Director::sharedDirector()->setAnimationInterval(before);
}

} // namespace
