/*
 * Follows the scene under an interstitial through its two ways out: the hidden notice of the ad
 * or, when no ad appears, a continue button that comes after two seconds. A displayed notice
 * before that time keeps the button away, and a later one hides it. The tests send notices through
 * the native functions and move the scene with step(), which fixes the order of ad and button.
 * Leaving shows as a transition of the director, and the recorded show time tells the two ways
 * apart.
 */
#include "app/WindowedShellFixture.h"

#include "src/foundation/UserDataManager.h"
#include "src/monetisation/AdsManager.h"
#include "src/monetisation/InterstitialAdsTransitionScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/GLView.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <jni.h>

#include <cmath>

extern "C" {
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsDisplayed(JNIEnv*, jclass);
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsWasHidden(JNIEnv*, jclass);
}

namespace {

// The scene under an interstitial, with the ad layer's notices sent through the natives. The
// last interstitial lies long enough back for a new one at the start of each test.
class InterstitialAdsTransitionSceneTest : public WindowedShellFixture {
protected:
    void SetUp() override
    {
        WindowedShellFixture::SetUp();
        clock().advance(120);
        // Must hold at the start, because showTimeRecorded() is the opposite of this answer and
        // would otherwise be true before an ad was shown.
        ASSERT_TRUE(UserDataManager::sharedInstance()->hasLongEnoughSinceLastShowInterstitialAds());
        engine::Scene* scene = InterstitialAdsTransitionScene::scene();
        director()->runWithScene(scene);
        // A frame of zero length gets the scene running without using up part of its two seconds.
        director()->stepFrame(0.0f);
        // The cast is unchecked and relies on the layer being the scene's first child.
        scene_ = static_cast<InterstitialAdsTransitionScene*>(scene->getChildren().front());
        game()->setNextSceneType(GameManager::SceneTypeLevelSelect);
    }
    static void displayed()
    {
        Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsDisplayed(nullptr, nullptr);
    }
    static void hidden()
    {
        Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsWasHidden(nullptr, nullptr);
    }
    static bool showTimeRecorded()
    {
        // The time is not read directly: an interstitial recorded just now makes the next one too
        // early, so the answer turns false. This works because SetUp() moved the clock past the
        // required pause.
        return !UserDataManager::sharedInstance()->hasLongEnoughSinceLastShowInterstitialAds();
    }
    static void step(float seconds) { director()->stepFrame(seconds); }
    static void touch(bool began, const engine::Vec2& point)
    {
        // Both halves use touch id 0, so a began and an ended call form one touch.
        if (began)
            director()->getTouchDispatcher()->touchBegan(0, point);
        else
            director()->getTouchDispatcher()->touchEnded(0, point);
    }
    // The router's fade begins with the next frame.
    static bool handedOver()
    {
        step(0.0f);
        return director()->isInTransition();
    }
    // Call it once the button exists; before that getContinueButton() returns null.
    engine::Vec2 buttonPoint() const { return scene_->getContinueButton()->getPosition(); }

    InterstitialAdsTransitionScene* scene_ = nullptr;
};

} // namespace

TEST_F(InterstitialAdsTransitionSceneTest, WithoutAnAdTheContinueButtonComesAfterTwoSecondsAndLeadsOn)
{
    // 1.9 seconds fall short of the two-second wait, and 1.9 + 0.125 = 2.025 are past it.
    step(1.9f);
    EXPECT_EQ(scene_->getContinueButton(), nullptr);
    step(0.125f);
    engine::Sprite* button = scene_->getContinueButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), engine::Vec2(270, 480));
    // The button takes 0.3 of the 540 wide window, which is 162, whatever the picture's size: a
    // picture 81 wide gets scale 2. The negative x scale mirrors it.
    const float scale = 0.3f * 540 / button->getContentSize().width;
    EXPECT_FLOAT_EQ(button->getScaleX(), -scale) << "the back arrow points forward";
    EXPECT_FLOAT_EQ(button->getScaleY(), scale);

    touch(true, buttonPoint());
    // Pressing shrinks the button to nine tenths and keeps the minus sign, so the arrow does not
    // flip.
    EXPECT_FLOAT_EQ(button->getScaleX(), -0.9f * scale);
    // An offset of 200 is more than the button's full width of 162, so the release lands outside.
    touch(false, buttonPoint() + engine::Vec2(200, 300));
    EXPECT_FLOAT_EQ(button->getScaleY(), 0.9f * scale) << "a release away from the button leaves it pressed";
    EXPECT_FALSE(handedOver());
    touch(true, buttonPoint());
    touch(false, buttonPoint());
    EXPECT_FLOAT_EQ(button->getScaleY(), scale);
    EXPECT_TRUE(handedOver()) << "on to the remembered scene";
    EXPECT_FALSE(showTimeRecorded()) << "the button does not count as an interstitial";

    // A late hidden notice after the button changes nothing.
    hidden();
    // After an ad this notice records the show time. Once the button has led on, neither the
    // notice nor another press may do so.
    EXPECT_FALSE(showTimeRecorded());
    touch(true, buttonPoint());
    touch(false, buttonPoint());
    EXPECT_FALSE(showTimeRecorded());
}

TEST_F(InterstitialAdsTransitionSceneTest, AnAdDisplayedInTimeKeepsTheButtonAwayAndItsHiddenNoticeLeadsOn)
{
    step(0.5f);
    displayed();
    // Makes 3.5 seconds in all, well past the point where the button would have come.
    step(3.0f);
    EXPECT_EQ(scene_->getContinueButton(), nullptr) << "never shown";
    EXPECT_FALSE(handedOver());
    hidden();
    EXPECT_TRUE(handedOver());
    EXPECT_TRUE(showTimeRecorded());
}

TEST_F(InterstitialAdsTransitionSceneTest, AnAdDisplayedAfterTheButtonHidesIt)
{
    step(2.125f);
    ASSERT_NE(scene_->getContinueButton(), nullptr);
    displayed();
    EXPECT_FALSE(scene_->getContinueButton()->isVisible());
    // Hiding leaves the button's position unchanged, so this touch lands exactly where it was.
    touch(true, buttonPoint());
    touch(false, buttonPoint());
    EXPECT_FALSE(handedOver()) << "a hidden button cannot be pressed";
    hidden();
    EXPECT_TRUE(handedOver());
    EXPECT_TRUE(showTimeRecorded());
}

TEST_F(InterstitialAdsTransitionSceneTest, LeavingTheSceneDisconnectsItFromTheAds)
{
    director()->end();
    // Ending the director lets go of the scene, and draining the pool frees what still waits for
    // its release. The notices below therefore meet no scene, and scene_ must not be used from
    // here on.
    engine::AutoreleasePool::current().drain();
    displayed();
    hidden();
    EXPECT_FALSE(showTimeRecorded());
}

TEST_F(InterstitialAdsTransitionSceneTest, TheSwingDriftsUpFromHomeThenWandersWithinEightPoints)
{
    step(2.125f);
    engine::Sprite* button = scene_->getContinueButton();
    ASSERT_NE(button, nullptr);
    const engine::Vec2 home = scene_->getButtonHomePosition();
    scene_->startSwingTheContinueButton();
    step(0.5f);
    // The first leg goes straight up from home, 8 points in one second. Halfway through, the
    // button just has to be in between, which leaves the easing open.
    EXPECT_GT(button->getPositionY(), home.y);
    EXPECT_LT(button->getPositionY(), home.y + 8.0f);
    step(0.5f);
    EXPECT_NEAR(button->getPositionX(), home.x, 1e-3f);
    EXPECT_NEAR(button->getPositionY(), home.y + 8.0f, 1e-3f) << "8 points in a second";
    // Ten seconds of wandering. Just the bound is checked, separately for each axis, so a corner
    // may lie about 11.3 points from home.
    for (int i = 0; i < 40; ++i) {
        step(0.25f);
        EXPECT_LE(std::abs(button->getPositionX() - home.x), 8.0f + 1e-3f) << i;
        EXPECT_LE(std::abs(button->getPositionY() - home.y), 8.0f + 1e-3f) << i;
    }
    EXPECT_GT(button->getNumberOfRunningActions(), 0u) << "it keeps wandering";
}

TEST_F(InterstitialAdsTransitionSceneTest, OnceTheHouseAdIsDismissedTheButtonNeverComes)
{
    step(0.5f);
    // Comes 1.5 seconds before the button is due. The 2.5 seconds reached below would otherwise
    // have shown it, and even a direct call to showContinueButton() must not make one.
    scene_->onInterstitialAdsDismissed();
    EXPECT_TRUE(scene_->isDismissed());
    step(2.0f);
    EXPECT_EQ(scene_->getContinueButton(), nullptr);
    scene_->showContinueButton();
    EXPECT_EQ(scene_->getContinueButton(), nullptr);
    EXPECT_FALSE(scene_->isTouchEnabled()) << "no longer registered for touches";
}

TEST_F(InterstitialAdsTransitionSceneTest, TheHouseAdsClosingHidesTheButtonAndGivesTouchesBack)
{
    step(2.125f);
    ASSERT_NE(scene_->getContinueButton(), nullptr);
    scene_->onHalvornInterstitialAdsWillDismiss();
    EXPECT_FALSE(scene_->getContinueButton()->isVisible());
    // Switched off by hand, so that the true expected below has to come from the second call.
    scene_->setTouchEnabledFlag(false);
    scene_->onHalvornInterstitialAdsDismissed();
    EXPECT_TRUE(scene_->isTouchEnabledFlag());
    // Closing the house ad this way does not lead on to the next scene.
    EXPECT_FALSE(handedOver());
}
