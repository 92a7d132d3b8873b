/*
 * These tests drive the lock-info bar, which slides in from the side when a locked power-up button
 * is tapped, and the unlock bar, which drops from the top. Most cases start a new scene with a
 * chosen star count, tap a HUD button, step frames and compare the bar with its hidden and shown
 * positions. Pause state, touch delivery and back-key entries are checked along the way. The
 * accessors go through the fixture's current layer on each call, because every scene start
 * replaces it.
 */
#include "PlaySceneFixture.h"

#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/UserDataManager.h"
#include "src/play/InGameNotificationManager.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/play/SlideInMessageManager.h"

#include "engine/sprites/Sprite.h"

#include <string>
#include <vector>

class NotificationBarsTest : public PlaySceneFixture {
protected:
    static UserDataManager* user() { return UserDataManager::sharedInstance(); }
    PlaySceneButtonsManager* hud() const { return game()->getButtonsManager(); }
    SlideInMessageManager* messages() const { return game()->getSlideInMessageManager(); }

    // A fresh classic scene with this many stars, the laser-aim guide out of the way.
    bool startWithStars(int stars)
    {
        // The count and the guide flag are stored before the scene starts, so the new scene is
        // built with them in place. Pointers taken from the previous scene must not be used after
        // this.
        user()->saveEncryptedIntValue(stars, "CFGStarCount");
        user()->setHasShownLaserAimGuide();
        startScene(GameManager::GameModeClassic, 0);
        return waitUntilReadyToShoot();
    }

    // An empty list gives false for either value of visible, so a text that was never built cannot
    // pass as shown or as hidden.
    static bool allVisible(const std::vector<engine::Node*>& nodes, bool visible)
    {
        for (engine::Node* node : nodes) {
            if (node->isVisible() != visible) {
                return false;
            }
        }
        return !nodes.empty();
    }
};

TEST_F(NotificationBarsTest, LockedButtonsTellTheMissingStars)
{
    struct Case {
        int stars;
        bool laserAim;
        const char* firstLine;
    };
    // The two rows place the unlock thresholds at 20 + 3 = 23 stars for the laser aim and 40 + 10
    // = 50 for the other button. The trailing spaces belong to the expected label text, since the
    // star sprite sits between the two lines.
    const Case cases[] = {{20, true, "Get 3 more      "}, {40, false, "Get 10 more      "}};
    for (const Case& c : cases) {
        ASSERT_TRUE(startWithStars(c.stars));
        engine::Sprite* button = c.laserAim ? hud()->getLaserAimButton() : hud()->getVortelWindButton();
        tap(worldPosition(button));
        ASSERT_TRUE(messages()->isShown()) << c.stars;
        const std::vector<engine::Node*>& info =
            c.laserAim ? messages()->getLaserAimInfo() : messages()->getVortelWindInfo();
        EXPECT_EQ(labelTexts(info), (std::vector<std::string>{c.firstLine, "to unlock."}));
        // Icon, first line, star, second line.
        ASSERT_EQ(info.size(), 4u);
        EXPECT_TRUE(allVisible(info, true));
        EXPECT_TRUE(game()->isPaused());
    }
}

TEST_F(NotificationBarsTest, LockInfoSlidesInPausesAndGoesOnTheNextTouchEnd)
{
    ASSERT_TRUE(startWithStars(0));
    engine::Sprite* bar = messages()->getBar();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->getPosition(), messages()->getHiddenPosition());
    const float width = director()->getWinSize().width;
    // The bar is scaled to 1.2 window widths: in a 540-wide window it covers 648, and half of that
    // is 324. Its hidden centre must therefore lie beyond x = 864 for the left edge to be outside.
    const float k = width / bar->getContentSize().width * 1.2f;
    EXPECT_FLOAT_EQ(bar->getScale(), k);
    EXPECT_GT(messages()->getHiddenPosition().x - 0.5f * bar->getContentSize().width * k, width);
    // The bar's centre rests 0.8 of its scaled height above the button's top, which leaves 0.3 of
    // that height between the button and the bar's lower edge.
    EXPECT_FLOAT_EQ(messages()->getShownPosition().y,
                    hud()->getLaserAimButtonTopPositionY() + 0.8f * bar->getContentSize().height * k);

    tap(worldPosition(hud()->getLaserAimButton()));
    ASSERT_TRUE(messages()->isShown());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(game()->isPaused());
    // Twelve frames are enough for the slide to finish; the exact comparison below would fail on a
    // bar still moving.
    run(0.2f);
    EXPECT_EQ(bar->getPosition(), messages()->getShownPosition());

    // A touch begun while the bar is in reaches nothing; its end dismisses the bar and is then
    // handed on, here to the room, which had no touch begun.
    const engine::Vec2 aim(270.0f, 600.0f);
    touches()->touchBegan(0, aim);
    EXPECT_FALSE(room()->isAimingActive());
    touches()->touchEnded(0, aim);
    // The shown flag and the pause are cleared within the touch end itself, while the bar needs
    // the following frames to travel back out.
    EXPECT_FALSE(messages()->isShown());
    EXPECT_FALSE(game()->isPaused());
    EXPECT_EQ(room()->getShootCount(), 0);
    run(0.2f);
    EXPECT_EQ(bar->getPosition(), messages()->getHiddenPosition());
}

TEST_F(NotificationBarsTest, OtherPowerUpsMessageSwapsTheTextAndSlidesInAgain)
{
    ASSERT_TRUE(startWithStars(0));
    tap(worldPosition(hud()->getLaserAimButton()));
    run(0.3f);
    ASSERT_TRUE(messages()->isShown());
    // While a bar is in, a touch never begins on a HUD button, so the swap is the manager's own.
    messages()->showVortelWindLockInfoMessage();
    EXPECT_TRUE(messages()->isShown());
    EXPECT_TRUE(allVisible(messages()->getVortelWindInfo(), true));
    EXPECT_TRUE(allVisible(messages()->getLaserAimInfo(), false));
    // The swap puts the bar back at its starting point at once, so the new text enters with a full
    // slide instead of changing in place.
    EXPECT_EQ(messages()->getBar()->getPosition(), messages()->getHiddenPosition());
    run(0.2f);
    EXPECT_EQ(messages()->getBar()->getPosition(), messages()->getShownPosition());
    // Each text is built once and shown again as it was.
    tap(engine::Vec2(270.0f, 600.0f));
    EXPECT_FALSE(messages()->isShown());
    // No frame has run since the dismissal, so the bar is reopened before its slide-out could take
    // place. The size of 4 checked below shows that reopening does not append a second set of
    // nodes.
    tap(worldPosition(hud()->getLaserAimButton()));
    ASSERT_TRUE(messages()->isShown());
    EXPECT_EQ(messages()->getLaserAimInfo().size(), 4u);
    EXPECT_TRUE(allVisible(messages()->getLaserAimInfo(), true));
    EXPECT_TRUE(allVisible(messages()->getVortelWindInfo(), false));
}

TEST_F(NotificationBarsTest, BackKeyDismissesTheLockInfoAfterHalfASecond)
{
    ASSERT_TRUE(startWithStars(0));
    AndroidBackKeyManager* keys = AndroidBackKeyManager::sharedInstance();
    // Other parts of the scene may hold back-key entries too, so the checks compare against this
    // baseline and not against zero.
    const size_t entries = keys->getCallbackCount();
    tap(worldPosition(hud()->getVortelWindButton()));
    // The two runs bracket the half second: 24 frames reach 0.4 s with no entry yet, and 9 more
    // reach 0.55 s, when it has been added.
    run(0.4f);
    EXPECT_EQ(keys->getCallbackCount(), entries);
    run(0.15f);
    ASSERT_EQ(keys->getCallbackCount(), entries + 1);
    keys->onBackKeyPressed();
    EXPECT_FALSE(messages()->isShown());
    EXPECT_FALSE(game()->isPaused());
    EXPECT_EQ(keys->getCallbackCount(), entries);
}

TEST_F(NotificationBarsTest, LockInfoDismissedAndReopenedQuicklyKeepsOneBackKeyEntry)
{
    ASSERT_TRUE(startWithStars(0));
    AndroidBackKeyManager* keys = AndroidBackKeyManager::sharedInstance();
    const size_t entries = keys->getCallbackCount();
    tap(worldPosition(hud()->getVortelWindButton()));
    // Six frames in, the first showing's entry is still pending. If dismissal left that timer
    // alive, the 0.6 s run after the reopening would let both timers fire and the count would rise
    // by two.
    run(0.1f);
    tap(engine::Vec2(270.0f, 600.0f));
    tap(worldPosition(hud()->getVortelWindButton()));
    ASSERT_TRUE(messages()->isShown());
    run(0.6f);
    EXPECT_EQ(keys->getCallbackCount(), entries + 1);
    tap(engine::Vec2(270.0f, 600.0f));
    EXPECT_EQ(keys->getCallbackCount(), entries);
    // Dismissed before its half second: no entry goes up at all.
    tap(worldPosition(hud()->getVortelWindButton()));
    run(0.1f);
    tap(engine::Vec2(270.0f, 600.0f));
    run(0.6f);
    EXPECT_EQ(keys->getCallbackCount(), entries);
}

TEST_F(NotificationBarsTest, UnlockBarDropsFromTheTop0point8SecondsAfterTheUnlock)
{
    ASSERT_TRUE(waitUntilReadyToShoot());
    InGameNotificationManager* notifications = game()->getInGameNotificationManager();
    game()->onLaserAimIsJustUnlocked();
    // 45 frames end before the 0.8 s delay is over, and the bar does not exist until then; the
    // next 6 bring the total to 0.85 s, just after it is created.
    run(0.75f);
    EXPECT_EQ(notifications->getBar(), nullptr);
    run(0.1f);
    engine::Sprite* bar = notifications->getBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    const engine::Size win = director()->getWinSize();
    const float scale = win.width / bar->getContentSize().width;
    EXPECT_FLOAT_EQ(bar->getScale(), scale);
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    // With the anchor at the top centre, a position one scaled bar height above the window puts
    // the bar's lower edge exactly on the window's top edge, so none of it shows.
    EXPECT_EQ(notifications->getHiddenPosition(),
              engine::Vec2(0.5f * win.width, win.height + bar->getContentSize().height * scale));
    // At rest the bar's top edge lies at the bottom of the top danger area, not at the window's
    // edge.
    EXPECT_EQ(notifications->getShownPosition(),
              engine::Vec2(0.5f * win.width, win.height - ScreenAdapter::sharedInstance()->getTopDangerAreaHeight()));
    // At most about 0.05 s of the slide has passed here, so the bar must still be on its way.
    EXPECT_NE(bar->getPosition(), notifications->getShownPosition());
    run(0.3f);
    EXPECT_EQ(bar->getPosition(), notifications->getShownPosition());
    EXPECT_EQ(labelTexts(bar->getChildren()), (std::vector<std::string>{"Target power-up unlocked!"}));
    // It stays for the rest of the scene.
    run(5.0f);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getPosition(), notifications->getShownPosition());
}
