/*
 * Calls the native functions that the Java side of the game calls, with null for the JNI
 * environment and object, and checks what they do to the director, the shared managers and the
 * notifications. Tests that need a running game go through startGameOnce(), as the application
 * outlives a single init call. Notifications are watched either by record(), which collects their
 * names in order, or by an observer that reads state at the moment of posting. All observers are
 * registered under the fixture and leave with it.
 */
#include "app/GameShellFixture.h"

#include "engine/base/GLView.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/JniHelper.h"
#include "src/app/GameApplication.h"
#include "src/app/GameJniEntryPoints.h"
#include "src/router/GameNotifications.h"
#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/menus/LaunchUpScene.h"
#include "src/menus/MainMenuScene.h"

#include <string>
#include <vector>

namespace {

class GameJniEntryPointsTest : public GameShellFixture {
protected:
    void TearDown() override
    {
        // The observers capture the fixture or a test's locals, so they must be gone before
        // another test posts.
        engine::NotificationCenter::sharedInstance()->removeAllObservers(this);
        GameShellFixture::TearDown();
    }

    void record(const char* name)
    {
        // The same name is both the event listened for and the text stored, so posted_ shows the
        // order across several events.
        engine::NotificationCenter::sharedInstance()->addObserver(
            this, [this, name](engine::Ref*) { posted_.push_back(name); }, name);
    }

    // The game as the first init callback left it.
    static void startGameOnce()
    {
        // With an application already there, a further init would post the foreground events
        // instead of starting anything, so it is skipped.
        if (GameApplication::sharedApplication() == nullptr)
            Java_net_tessivane_engine_EngineRenderer_nativeInit(nullptr, nullptr, 540, 960);
    }

    std::vector<std::string> posted_;
};

} // namespace

// Needs a process state without view or application, which the two null checks assert before the
// first init.
TEST_F(GameJniEntryPointsTest, FirstInitStartsTheGameAndALaterOneOnlyRestoresTheGLContext)
{
    JavaVM* vm = engine::JniHelper::getJavaVM();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);
    EXPECT_EQ(engine::JniHelper::getJavaVM(), vm);

    ASSERT_EQ(director()->getOpenGLView(), nullptr);
    ASSERT_EQ(GameApplication::sharedApplication(), nullptr);
    Java_net_tessivane_engine_EngineRenderer_nativeInit(nullptr, nullptr, 540, 960);
    GameApplication* application = GameApplication::sharedApplication();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(director()->getOpenGLView(), engine::GLView::sharedOpenGLView());
    EXPECT_EQ(director()->getWinSize().height, 960.0f);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    engine::Scene* launch = director()->getRunningScene();
    ASSERT_NE(shownLayer<LaunchUpScene>(), nullptr);
    EXPECT_NE(shownLayer<LaunchUpScene>()->getChildrenCount(), 0u) << "the launch picture";

    record(GameNotifications::kComeToForeground);
    record(GameNotifications::kGLSurfaceRecreated);
    record(GameNotifications::kScreenSizeChanged);
    // The second init passes another size on purpose: the window height must stay 960 and no size
    // change may be posted. The exact list also fixes the order, foreground first and the
    // recreated surface second.
    Java_net_tessivane_engine_EngineRenderer_nativeInit(nullptr, nullptr, 320, 480);
    EXPECT_EQ(posted_, (std::vector<std::string>{"event_come_to_foreground", "kNotificationGLSurfaceRecreated"}));
    EXPECT_EQ(GameApplication::sharedApplication(), application);
    EXPECT_EQ(director()->getRunningScene(), launch);
    EXPECT_EQ(director()->getWinSize().height, 960.0f);
    EXPECT_FALSE(director()->hasPendingScene());

    // 0.1 s later the launch scene fades for 0.8 s into the main menu (no promotion is due).
    step(0.15f);
    // The running scene is the fade itself at this point, which is what allows the cast below.
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_FLOAT_EQ(static_cast<engine::TransitionFade*>(director()->getRunningScene())->getDuration(), 0.8f);
    // 0.9 s outlasts the 0.8 s fade, so the main menu has taken over.
    step(0.9f);
    EXPECT_NE(shownLayer<MainMenuScene>(), nullptr);
}

// The observer copies both sizes while the notification is being delivered. Reading them after the
// call would not show whether they were set before the posting.
TEST_F(GameJniEntryPointsTest, SizeChangeIsPostedOnceFrameAndDesignSizeAreNew)
{
    startGameOnce();
    engine::Size frame, design;
    engine::NotificationCenter::sharedInstance()->addObserver(
        this,
        [&](engine::Ref*) {
            frame = engine::GLView::sharedOpenGLView()->getFrameSize();
            design = engine::GLView::sharedOpenGLView()->getDesignResolutionSize();
        },
        GameNotifications::kScreenSizeChanged);
    Java_net_tessivane_engine_EngineRenderer_nativeOnSurfaceChanged(nullptr, nullptr, 600, 1136);
    EXPECT_EQ(frame.width, 600.0f);
    EXPECT_EQ(frame.height, 1136.0f);
    EXPECT_EQ(design.width, 600.0f);
    EXPECT_EQ(design.height, 1136.0f);
    // The view is shared, so the usual size is put back. The observer runs once more here, while
    // the locals it refers to still exist.
    Java_net_tessivane_engine_EngineRenderer_nativeOnSurfaceChanged(nullptr, nullptr, 540, 960);
}

TEST_F(GameJniEntryPointsTest, LosingFocusStoresThePlayedMinutesBeforeItsNotification)
{
    startGameOnce();
    UserDataManager* settings = UserDataManager::sharedInstance();
    Java_net_tessivane_quillora_Quillora_nativeOnWindowGetFocus(nullptr, nullptr);
    // Stores the current total first, so that the stored and the counted minutes start level and
    // the difference below comes from the clock alone.
    settings->saveUserTotalPlayedMinutes(StatisticsManager::sharedInstance()->getTotalPlayedMinutes());
    const int before = settings->getUserTotalPlayedMinutes();
    // 120 seconds are two whole minutes, hence before + 2.
    clock().advance(120);
    // Stays -1 when the notification never comes, which fails the check.
    int storedAtNotice = -1;
    engine::NotificationCenter::sharedInstance()->addObserver(
        this, [&](engine::Ref*) { storedAtNotice = settings->getUserTotalPlayedMinutes(); },
        GameNotifications::kAppWillResignActive);
    Java_net_tessivane_quillora_Quillora_nativeOnWindowLoseFocus(nullptr, nullptr);
    EXPECT_EQ(storedAtNotice, before + 2);
}

// Callbacks form a stack: one key press runs the top one and leaves the older untouched.
TEST_F(GameJniEntryPointsTest, BackKeyRunsTheNewestCallback)
{
    int older = 0, newer = 0;
    AndroidBackKeyManager* keys = AndroidBackKeyManager::sharedInstance();
    const int first = keys->pushCallback([&] { ++older; });
    const int second = keys->pushCallback([&] { ++newer; });
    Java_net_tessivane_quillora_Quillora_nativeOnBackKeyPressed(nullptr, nullptr);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);
    // The manager is shared and the callbacks refer to this test's locals, so both are removed by
    // the ids they were given.
    keys->removeCallback(second);
    keys->removeCallback(first);
}

TEST_F(GameJniEntryPointsTest, BannerQueryAnswersTheScreenAdaptersProportion)
{
    auto query = [] {
        return Java_net_tessivane_quillora_RuvexAdsProxy_nativeGetBannerAdsTopYPositionProportionInHeight(nullptr,
                                                                                                          nullptr);
    };
    EXPECT_FLOAT_EQ(query(), 0.0f) << "until the play room lays the banner out";
    // Both proportions are exact in binary (7/8 and 1/16). Two values in turn show that the query
    // answers the current one, not the first it saw.
    for (float proportion : {0.875f, 0.0625f}) {
        ScreenAdapter::sharedInstance()->setBannerAdsTopYPositionProportionInHeight(proportion);
        EXPECT_FLOAT_EQ(query(), proportion);
    }
}

// Going to the background posts its event once, pauses the director and stops its animation;
// coming back must undo both, or the game would stay frozen.
TEST_F(GameJniEntryPointsTest, BackgroundPausesAndForegroundResumes)
{
    startGameOnce();
    record(GameNotifications::kAppEnterBackground);
    GameApplication* application = GameApplication::sharedApplication();
    application->applicationDidEnterBackground();
    EXPECT_EQ(posted_, std::vector<std::string>{"kNotificationAppEnterBackground"});
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(director()->isAnimating());
    application->applicationWillEnterForeground();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(director()->isAnimating());
}

TEST_F(GameJniEntryPointsTest, PlatformHooksKeepTheBannerFloatsAndAnswerFixedValues)
{
    startGameOnce();
    GameApplication* application = GameApplication::sharedApplication();
    float a = 0, b = 0, c = 0;
    application->getCurrentBannerAdsInfo(a, b, c);
    // Before a banner has been reported the first float reads -1.
    EXPECT_EQ(a, -1.0f);
    record(GameNotifications::kBannerAdsShowsUp);
    // Three different values, so that a swapped pair would show.
    application->onBannerAdsShowsUp(1.5f, 2.5f, 3.5f);
    application->getCurrentBannerAdsInfo(a, b, c);
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(b, 2.5f);
    EXPECT_EQ(c, 3.5f);
    EXPECT_EQ(posted_, std::vector<std::string>{"kNotificationBannerAdsShowsUp"});
    EXPECT_EQ(application->encryptString("secret"), "");
    EXPECT_EQ(application->getLoadingTipIndex(), -1);
    EXPECT_EQ(application->getFreeCoinsCountWhenUserWatchedAdsVideo(), 200);
    EXPECT_TRUE(application->initInstance());
}
