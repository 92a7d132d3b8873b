/*
 * Drives the running play scene with simulated time and touches, and checks which part of it gets
 * a touch and what goes on while the game is paused. The cases work through game(), room() and
 * touches(), and run() lets the given number of seconds pass. Cases that aim first wait until the
 * room is ready to shoot, since before that a missing aim would prove nothing. The last case ticks
 * the function queue by hand to pin the order of delayed callbacks.
 */
#include "PlaySceneFixture.h"

#include "src/play/GameWinDialog.h"
#include "src/play/PlaySceneButtonsManager.h"

#include "engine/sprites/Sprite.h"

using VortelGameDirectorTest = PlaySceneFixture;

TEST_F(VortelGameDirectorTest, QueueKeepsItsTimingWhilePaused)
{
    game()->onPauseButtonClicked();
    ASSERT_TRUE(game()->isPaused());
    int runs = 0;
    // 0.49 s is short of the 0.5 s delay and 0.49 + 0.02 = 0.51 s is past it, so the callback must
    // run between the two checks, and just once.
    game()->runInFuture([&runs] { ++runs; }, 0.5f);
    run(0.49f);
    EXPECT_EQ(runs, 0);
    run(0.02f);
    EXPECT_EQ(runs, 1);
    // The start step ran from the paused queue, but the room never ticked: the plate's
    // show-up spin stands still until play resumes.
    EXPECT_TRUE(room()->isGameStarted());
    run(3.0f);
    EXPECT_FALSE(room()->isReadyToShoot());
    // The resume is delayed by 0.2 s: the game is still paused right after the call and runs again
    // after 0.21 s.
    game()->resumeWhenConfigButtonsAreHidden();
    EXPECT_TRUE(game()->isPaused());
    run(0.21f);
    EXPECT_FALSE(game()->isPaused());
    EXPECT_TRUE(waitUntilReadyToShoot());
}

TEST_F(VortelGameDirectorTest, TouchInPlayReachesTheRoomUnlessPaused)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    const engine::Vec2 aim(270.0f, 600.0f);
    touches()->touchBegan(0, aim);
    EXPECT_TRUE(room()->isAimingActive());
    touches()->touchCancelled(0);
    EXPECT_FALSE(room()->isAimingActive());

    game()->onPauseButtonClicked();
    touches()->touchBegan(0, aim);
    EXPECT_FALSE(room()->isAimingActive());
    touches()->touchEnded(0, aim);
    // Neither the cancelled aim nor the touch made during the pause has fired.
    EXPECT_EQ(room()->getShootCount(), 0);
}

TEST_F(VortelGameDirectorTest, HudButtonKeepsTheTouchFromTheRoom)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    PlaySceneButtonsManager* hud = game()->getButtonsManager();
    const engine::Vec2 config = worldPosition(hud->getConfigButton());
    touches()->touchBegan(0, config);
    EXPECT_TRUE(hud->hasPressedAnyButton());
    EXPECT_FALSE(room()->isAimingActive());
    touches()->touchEnded(0, config);
    // The config click pauses and opens the menu; a touch ending on empty screen closes it and
    // resumes 0.2 s later.
    EXPECT_TRUE(game()->isPaused());
    run(0.5f);
    ASSERT_TRUE(hud->isMenuShown());
    tap(engine::Vec2(400.0f, 500.0f));
    EXPECT_FALSE(hud->isMenuShown());
    EXPECT_FALSE(room()->isAimingActive());
    run(0.25f);
    EXPECT_FALSE(game()->isPaused());
    run(0.2f);
    EXPECT_FALSE(hud->isMenuHiding());
}

TEST_F(VortelGameDirectorTest, ShownWinDialogKeepsTouchesFromHudAndRoom)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    GameWinDialogInfo info;
    game()->getGameWinDialog()->showUp(info);
    PlaySceneButtonsManager* hud = game()->getButtonsManager();
    touches()->touchBegan(0, worldPosition(hud->getConfigButton()));
    EXPECT_FALSE(hud->hasPressedAnyButton());
    touches()->touchEnded(0, worldPosition(hud->getConfigButton()));
    EXPECT_FALSE(game()->isPaused());
    // The same point starts an aim in ordinary play, so only the dialog can be holding this touch
    // back.
    touches()->touchBegan(1, engine::Vec2(270.0f, 600.0f));
    EXPECT_FALSE(room()->isAimingActive());
}

TEST_F(VortelGameDirectorTest, QueuedCallbacksRunInOrderOfDueTime)
{
    std::vector<int> order;
    game()->runInFuture([&order] { order.push_back(3); }, 0.3f);
    game()->runInFuture(
        [&order, this] {
            order.push_back(2);
            game()->runInFuture([&order] { order.push_back(0); }, 0.0f);
        },
        0.2f);
    // A tick of 0.25 s reaches the 0.2 s entry, though it was queued second. The zero-delay
    // callback it adds runs within the same tick, which gives 2, 0. The 0.3 s entry waits for the
    // second tick, at 0.5 s in total.
    game()->tickQueuedFunctions(0.25f);
    EXPECT_EQ(order, (std::vector<int>{2, 0}));
    game()->tickQueuedFunctions(0.25f);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 3}));
}
