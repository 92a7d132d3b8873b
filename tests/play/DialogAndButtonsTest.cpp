/*
 * Drives the dialogs and on-screen buttons of a running play scene with taps, back key presses and
 * stretches of game time. Opening and closing take time, and input counts only in certain phases,
 * so most tests let a measured time pass between one action and the next. The close button and the
 * win dialog are tested on dialogs built here, the others on those the game owns. Pause state, the
 * next scene and saved settings show what a click has done.
 */
#include "PlaySceneFixture.h"

#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/UserDataManager.h"
#include "src/play/GameFailDialog.h"
#include "src/play/GameStoreDialog.h"
#include "src/play/GameWinDialog.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/gameui/UIDialogLayer.h"

#include "engine/sprites/Sprite.h"

using DialogAndButtonsTest = PlaySceneFixture;

TEST_F(DialogAndButtonsTest, CloseButtonClicksOnlyWhereTheTouchEnds)
{
    auto* dialog = new UIDialogLayer();
    layer_->getDialogNode()->addChild(dialog, 1);
    // The dialog node keeps the dialog alive from here on, so the reference from new is given up;
    // the pointer stays valid as long as the dialog is in the tree.
    dialog->release();
    int clicks = 0;
    dialog->setCallbackWhenCloseButtonClicked([&clicks] { ++clicks; });
    const engine::Vec2 outside(5.0f, 5.0f);
    // There is no close button yet, and the update has to cope with that. The second argument
    // tells whether the touch ends here.
    dialog->updateCloseButtonState(&outside, true);
    dialog->addCloseButton();
    const engine::Vec2 on = worldPosition(dialog->getCloseButton());
    // Hidden panel, visible button: the button still counts.
    dialog->updateCloseButtonState(&on, false);
    // A touch resting on the button shrinks it from 1.5 to 1.5 * 0.85 = 1.275 without a click;
    // moving off restores the size.
    EXPECT_FLOAT_EQ(dialog->getCloseButton()->getScale(), 1.5f * 0.85f);
    dialog->updateCloseButtonState(&outside, false);
    EXPECT_FLOAT_EQ(dialog->getCloseButton()->getScale(), 1.5f);
    dialog->updateCloseButtonState(&outside, true);
    EXPECT_EQ(clicks, 0);
    dialog->updateCloseButtonState(&on, true);
    EXPECT_EQ(clicks, 1);
    // Neither a missing touch point nor a touch on the hidden button may click, so the count is
    // still 1 after both.
    dialog->updateCloseButtonState(nullptr, true);
    dialog->hideCloseButton();
    dialog->updateCloseButtonState(&on, true);
    EXPECT_EQ(clicks, 1);
    // The back key's copy keeps calling the callback that was set when it was taken.
    const std::function<void()> copy = dialog->getCallbackWhenCloseButtonClicked();
    dialog->setCallbackWhenCloseButtonClicked([] {});
    copy();
    EXPECT_EQ(clicks, 2);
}

TEST_F(DialogAndButtonsTest, FailDialogNamesTheSaveMeChances)
{
    // Only 2 takes the plural; 0 is worded like 1.
    EXPECT_EQ(GameFailDialog::saveMeMessage(0), "0 opportunity remained.");
    EXPECT_EQ(GameFailDialog::saveMeMessage(1), "1 opportunity remained.");
    EXPECT_EQ(GameFailDialog::saveMeMessage(2), "2 opportunities remained.");
}

TEST_F(DialogAndButtonsTest, StoreFromTheMenuPausesUntilItCloses)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    PlaySceneButtonsManager* hud = game()->getButtonsManager();
    tap(worldPosition(hud->getConfigButton()));
    // The menu needs this time to finish opening, and its buttons are tapped only once it is fully
    // shown.
    run(0.5f);
    ASSERT_TRUE(hud->isMenuShown());
    tap(worldPosition(hud->getStoreButton()));
    GameStoreDialog* store = game()->getGameStoreDialog();
    EXPECT_TRUE(store->isShown());
    EXPECT_EQ(store->getSource(), StoreDialogSourceSetting);
    EXPECT_TRUE(game()->isPaused());
    run(0.6f);
    tap(worldPosition(store->getCloseButton()));
    EXPECT_FALSE(store->isShown());
    // The mask goes 0.3 s after the close, play comes back 0.3 s after that.
    run(0.55f);
    EXPECT_TRUE(game()->isPaused());
    run(0.1f);
    EXPECT_FALSE(game()->isPaused());
    EXPECT_TRUE(hud->isTouchEnabled());
}

TEST_F(DialogAndButtonsTest, MenuOpensAndClosesOnlyWhenIdle)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    PlaySceneButtonsManager* hud = game()->getButtonsManager();
    tap(worldPosition(hud->getConfigButton()));
    EXPECT_TRUE(hud->isMenuShowing());
    // A second click during the open animation does nothing.
    tap(worldPosition(hud->getConfigButton()));
    EXPECT_TRUE(hud->isMenuShowing());
    run(0.5f);
    ASSERT_TRUE(hud->isMenuShown());
    // Button distances grow with the UI scale, so the expected 50 and 200 are multiplied by it.
    const float s = ScreenAdapter::sharedInstance()->getUiScale();
    const float configY = hud->getConfigButton()->getPositionY();
    EXPECT_NEAR(hud->getSoundButton()->getPositionY() - configY, 50.0f * s, 1e-3f);
    EXPECT_NEAR(hud->getBackButton()->getPositionY() - configY, 200.0f * s, 1e-3f);
    // A touch that begins on the store button and ends on the sound button toggles the sound.
    const bool soundOff = UserDataManager::sharedInstance()->isSoundOff();
    touches()->touchBegan(0, worldPosition(hud->getStoreButton()));
    touches()->touchEnded(0, worldPosition(hud->getSoundButton()));
    EXPECT_NE(UserDataManager::sharedInstance()->isSoundOff(), soundOff);
    // soundOff holds the value from before the toggle, so the slash must show exactly when the
    // sound had been on.
    EXPECT_EQ(hud->getMuteSlash()->isVisible(), !soundOff);
    EXPECT_FALSE(game()->getGameStoreDialog()->isShown());
    EXPECT_TRUE(hud->isMenuShown());
    tap(worldPosition(hud->getConfigButton()));
    EXPECT_TRUE(hud->isMenuHiding());
    // Closing is animated too: the buttons disappear and play goes on only when it is over.
    run(0.45f);
    EXPECT_FALSE(hud->isMenuHiding());
    EXPECT_FALSE(hud->getSoundButton()->isVisible());
    EXPECT_FALSE(game()->isPaused());
}

TEST_F(DialogAndButtonsTest, BackKeyClosesTheFailDialogOnlyOnceItTakesTouches)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    // Reports the loss directly, without having to play until a ball reaches the skull.
    game()->onBallHitSkullBall(engine::Vec2(0.0f, 3000.0f));
    run(1.02f);
    ASSERT_TRUE(game()->getGameFailDialog()->isShown());
    // The dialog is already shown at 1.02 s but does not take input yet, so this press must choose
    // no scene. The same press 0.5 s later leads to the level select.
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_EQ(GameManager::sharedInstance()->getNextSceneType(), GameManager::SceneTypeNone);
    run(0.5f);
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
    EXPECT_EQ(GameManager::sharedInstance()->getNextSceneType(), GameManager::SceneTypeLevelSelect);
    EXPECT_TRUE(engine::Director::sharedDirector()->hasPendingScene());
}

TEST_F(DialogAndButtonsTest, WinDialogButtonsFollowStarsRecordAndUnlock)
{
    struct Case {
        int stars;
        bool record;
        int newStars;
        int bonus;
        bool unlock;
        float buttons;
    };
    // The buttons come after 0.4 s plus 0.4 s for each star, so three stars give 1.6 s. New stars
    // bring a bonus line that adds 0.7 s, as in 0.8 + 0.7. In the last row 1.6 + 0.7 leaves 0.5 s
    // for the bonus laser aim and the unlock together.
    const Case cases[] = {
        {0, false, 0, 0, false, 0.4f},
        {3, false, 0, 0, false, 1.6f},
        // A record without a bonus line shows at once and adds no time.
        {2, true, 0, 0, false, 1.2f},
        {1, true, 1, 0, false, 0.8f + 0.7f},
        // Three-star first win with a bonus and an unlock: Replay at 2.8 s.
        {3, true, 3, 1, true, 2.8f},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh dialog, so no time or visible button carries over from the case
        // before.
        auto* dialog = new GameWinDialog();
        dialog->setDirector(game());
        layer_->addGameWinDialogToScene(dialog);
        dialog->release();
        GameWinDialogInfo info;
        info.stars = c.stars;
        info.isNewRecord = c.record;
        info.newStars = c.newStars;
        info.bonusLaserAims = c.bonus;
        info.laserAimJustUnlocked = c.unlock;
        dialog->showUp(info);
        EXPECT_NEAR(dialog->getButtonsShowUpTime(), c.buttons, 1e-5f) << c.stars << " stars";
        // showUp only plans the time; the Replay button is still hidden right after the call.
        EXPECT_FALSE(dialog->getReplayButton()->isVisible());
        // Takes the dialog off the layer, whose reference was the last one the test relied on, so
        // dialog must not be used after this.
        dialog->removeFromParentAndCleanup(true);
    }
}
