/*
 * Plays the main menu through simulated touches and stepped time, covering its two mode buttons,
 * the endless-mode announcement and the leaderboard dialog. Tests store progress and settings
 * first, call open(), then tap nodes and advance the clock with steps(). Most outcomes are read
 * from the menu's touch flag, which goes off while a dialog is up or the scene is being left, and
 * from whether a scene change is pending. Delayed events are bracketed by a check shortly before
 * and one shortly after they are due.
 */
#include "MenusFixture.h"

#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "src/foundation/AndroidBackKeyManager.h"
#include "src/leagueui/LeaderboardDialog.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/menus/MainMenuScene.h"

namespace {

// Keeps a plain pointer to the menu that the last open() started. Its helpers turn nodes into taps
// and close the dialog through its own callback.
class MainMenuSceneTest : public MenusFixture {
protected:
    MainMenuScene* open()
    {
        menu_ = run<MainMenuScene>(MainMenuScene::scene());
        return menu_;
    }
    // Endless mode opens with both power-ups and level 30 unlocked.
    static void unlockEndlessMode() { setProgress(60, 30); }
    // A node's position is in its parent's space; using it as a touch point holds while the
    // button's parent sits at the window origin and the button is anchored at its centre.
    static engine::Vec2 centreOf(const engine::Node* node) { return node->getPosition(); }
    void tapOn(const engine::Node* node) { tap(centreOf(node).x, centreOf(node).y); }
    // Calls the close callback directly, with no touch involved. The dialog is created on first
    // opening, so getLeaderboardDialog() is null before that and a test has to open it first.
    void closeDialog() { menu_->getLeaderboardDialog()->getCallbackWhenCloseButtonClicked()(); }

    MainMenuScene* menu_ = nullptr;
};

TEST_F(MainMenuSceneTest, ClassicButtonLeadsToTheWorldMap)
{
    open();
    engine::Sprite* classic = menu_->getClassicModeButton();
    touches()->touchBegan(0, centreOf(classic));
    EXPECT_FLOAT_EQ(classic->getScale(), menu_->getButtonScale() * 0.95f);
    touches()->touchEnded(0, centreOf(classic));
    EXPECT_FLOAT_EQ(classic->getScale(), menu_->getButtonScale());
    // Input goes off as soon as the button is released, so a second tap cannot start another scene
    // change during the transition.
    EXPECT_FALSE(menu_->isTouchEnabledFlag());
    steps(1.5f);
    EXPECT_NE(runningLayer<GameLevelSelectScene>(), nullptr);
}

TEST_F(MainMenuSceneTest, PressThatEndsOutsideOnlyRestoresTheScale)
{
    open();
    engine::Sprite* classic = menu_->getClassicModeButton();
    touches()->touchBegan(0, centreOf(classic));
    touches()->touchMoved(0, engine::Vec2(5, kHeight - 5));
    // The scale is already back during the move, before the finger lifts, and the release then has
    // nothing left to trigger.
    EXPECT_FLOAT_EQ(classic->getScale(), menu_->getButtonScale());
    touches()->touchEnded(0, engine::Vec2(5, kHeight - 5));
    EXPECT_TRUE(menu_->isTouchEnabledFlag());
    EXPECT_FALSE(director()->hasPendingScene());
}

TEST_F(MainMenuSceneTest, ButtonsLieOneUnderTheOther)
{
    open();
    const engine::Sprite* classic = menu_->getClassicModeButton();
    const engine::Sprite* endless = menu_->getEndlessModeButton();
    EXPECT_FLOAT_EQ(classic->getPositionY(), kHeight * 0.37f);
    // Y grows upwards, so the second button lies one scaled button height lower. With a content
    // height of 100 and a scale of 0.5 that would be 50 below.
    EXPECT_FLOAT_EQ(endless->getPositionY(),
                    kHeight * 0.37f - classic->getContentSize().height * menu_->getButtonScale());
    EXPECT_EQ(endless->getZOrder(), 10);
}

TEST_F(MainMenuSceneTest, EndlessUnlockAnnouncementTimeline)
{
    unlockEndlessMode();
    open();
    ASSERT_TRUE(menu_->isShowingEndlessModeUnlock());
    engine::LayerColor* mask = menu_->getClassicModeButtonMask();
    engine::Sprite* bar = menu_->getEndlessModeUnlockNotification();

    // The Classic button does not react while the announcement runs.
    tapOn(menu_->getClassicModeButton());
    // The flag stays on, so it is the running announcement itself that holds the Classic button
    // back; Endless has to remain usable.
    EXPECT_TRUE(menu_->isTouchEnabledFlag());
    EXPECT_FALSE(director()->hasPendingScene());

    // Elapsed time adds up over the next checks: the mask is hidden at 0.45 s and visible at 0.55
    // s, the bar is out and the message recorded by 1.05 s, and the bar is in place at 1.3 s.
    steps(0.45f);
    EXPECT_FALSE(mask->isVisible());
    steps(0.1f);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_FALSE(settings()->hasShownEndlessModeUnlockMessage());
    steps(0.5f);
    EXPECT_EQ(mask->getOpacity(), 125);
    EXPECT_TRUE(settings()->hasShownEndlessModeUnlockMessage());
    EXPECT_TRUE(bar->isVisible());
    steps(0.25f);
    EXPECT_FLOAT_EQ(bar->getPositionY(), menu_->getNotificationShownPosition().y);

    // Endless opens the dialog and lifts the bar and the mask.
    tapOn(menu_->getEndlessModeButton());
    ASSERT_NE(menu_->getLeaderboardDialog(), nullptr);
    EXPECT_TRUE(menu_->getLeaderboardDialog()->isShown());
    EXPECT_FALSE(menu_->isShowingEndlessModeUnlock());
    // Long enough for both to be gone: they are hidden after an animation, not at the tap.
    steps(0.6f);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(mask->isVisible());

    // Once the dialog is closed, Classic works.
    closeDialog();
    EXPECT_FALSE(menu_->getLeaderboardDialog()->isShown());
    tapOn(menu_->getClassicModeButton());
    // Closing the dialog had turned touches on again, so the flag being off now comes from this
    // tap.
    EXPECT_FALSE(menu_->isTouchEnabledFlag());
    EXPECT_EQ(game()->getNextSceneType(), GameManager::SceneTypeLevelSelect);
}

TEST_F(MainMenuSceneTest, AnnouncementIsShownOnce)
{
    unlockEndlessMode();
    settings()->setHasShownEndlessModeUnlockMessage();
    open();
    EXPECT_FALSE(menu_->isShowingEndlessModeUnlock());
    // Longer than the 1.3 s the whole announcement takes, so a late start would be noticed too.
    steps(1.5f);
    EXPECT_FALSE(menu_->getEndlessModeUnlockNotification()->isVisible());
}

TEST_F(MainMenuSceneTest, AnnouncementStepsStopOnceTheDialogHasTheScreen)
{
    unlockEndlessMode();
    open();
    // The tap comes before the mask is due at about half a second, so every step of the
    // announcement is still pending when the dialog opens.
    steps(0.2f);
    tapOn(menu_->getEndlessModeButton());
    steps(1.5f);
    EXPECT_FALSE(menu_->getClassicModeButtonMask()->isVisible());
    EXPECT_FALSE(menu_->getEndlessModeUnlockNotification()->isVisible());
    // Not shown, so it still counts as due on a later visit.
    EXPECT_FALSE(settings()->hasShownEndlessModeUnlockMessage());
}

TEST_F(MainMenuSceneTest, ReturnFromEndlessOpensTheLeaderboardAfterHalfASecond)
{
    unlockEndlessMode();
    game()->setShowLeaderboardOnMainMenu(true);
    open();
    // Both are due here, and the requested leaderboard wins over the announcement.
    EXPECT_FALSE(menu_->isShowingEndlessModeUnlock());
    // Opening the menu has already used up the request, so asking again gives false and a later
    // visit will not open the dialog.
    EXPECT_FALSE(game()->checkAndResetShouldShowLeaderboardWhenEnterMainMenuScene());
    steps(0.45f);
    EXPECT_EQ(menu_->getLeaderboardDialog(), nullptr);
    steps(0.1f);
    ASSERT_NE(menu_->getLeaderboardDialog(), nullptr);
    EXPECT_TRUE(menu_->getLeaderboardDialog()->isShown());
    EXPECT_FALSE(menu_->isTouchEnabledFlag());
}

TEST_F(MainMenuSceneTest, DelayedLeaderboardStaysShutOnceThePlayerHasLeft)
{
    game()->setShowLeaderboardOnMainMenu(true);
    open();
    tapOn(menu_->getClassicModeButton());
    ASSERT_FALSE(menu_->isTouchEnabledFlag());
    // Kept to be looked at past the delay: the fade lets the scene go in its middle.
    menu_->retain();
    // Runs past the half second at which the dialog would open. The pending step must notice that
    // the player is leaving.
    steps(0.6f);
    EXPECT_EQ(menu_->getLeaderboardDialog(), nullptr);
    // Balances the retain() above; the menu may be gone after this, so menu_ must not be read
    // again.
    menu_->release();
}

TEST_F(MainMenuSceneTest, ClosingTheDialogTwiceClosesItOnce)
{
    open();
    tapOn(menu_->getEndlessModeButton());
    LeaderboardDialog* dialog = menu_->getLeaderboardDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(menu_->isTouchEnabledFlag());
    closeDialog();
    EXPECT_TRUE(menu_->isTouchEnabledFlag());
    // Turned off by hand to make a second close visible: if it ran the closing steps again, the
    // flag would come back on.
    menu_->setTouchEnabledFlag(false);
    closeDialog();
    EXPECT_FALSE(menu_->isTouchEnabledFlag());
}

TEST_F(MainMenuSceneTest, BackKeyClosesTheDialog)
{
    open();
    // Taken after open(), so anything the menu itself registered is part of the baseline.
    const size_t before = AndroidBackKeyManager::sharedInstance()->getCallbackCount();
    tapOn(menu_->getEndlessModeButton());
    EXPECT_EQ(AndroidBackKeyManager::sharedInstance()->getCallbackCount(), before)
        << "the back key reaches the dialog once it has slid in";
    steps(0.6f);
    EXPECT_EQ(AndroidBackKeyManager::sharedInstance()->getCallbackCount(), before + 1);
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_FALSE(menu_->getLeaderboardDialog()->isShown());
    EXPECT_TRUE(menu_->isTouchEnabledFlag());
    // Closing also takes the dialog's callback away again, so the next back key no longer reaches
    // a hidden dialog.
    EXPECT_EQ(AndroidBackKeyManager::sharedInstance()->getCallbackCount(), before);
}

TEST_F(MainMenuSceneTest, ScreenSizeChangeRebuildsButtonsAndKeepsTheAnnouncement)
{
    unlockEndlessMode();
    open();
    // The announcement is complete at 1.3 s, with the bar at rest and the mask up.
    steps(1.3f);
    engine::Sprite* bar = menu_->getEndlessModeUnlockNotification();
    const engine::Vec2 barPosition = bar->getPosition();
    engine::GLView::sharedOpenGLView()->setFrameSize(480, 800);
    // The new frame size must be set first, as the layout is worked out from it: 480 / 2 = 240
    // across and 800 * 0.37 = 296 up. Buttons are fetched again afterwards because they are
    // rebuilt, while the bar stays the same object.
    menu_->onScreenSizeChanged();
    EXPECT_FLOAT_EQ(menu_->getClassicModeButton()->getPositionX(), 240.0f);
    EXPECT_FLOAT_EQ(menu_->getClassicModeButton()->getPositionY(), 800 * 0.37f);
    EXPECT_EQ(menu_->getEndlessModeUnlockNotification(), bar);
    EXPECT_EQ(bar->getPosition(), barPosition);
    EXPECT_TRUE(menu_->getClassicModeButtonMask()->isVisible());
}

} // namespace
