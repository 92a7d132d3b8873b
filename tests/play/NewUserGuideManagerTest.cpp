/*
 * Checks when a new user guide appears, what it blocks and how it is closed. A guide is chosen
 * from the level index and the flags and stars in UserDataManager; once it is up it pauses the
 * game, takes the touches and registers with the back key manager. Closing it by OK or the back
 * key slides the panel out before play resumes, so the tests step time through both slides.
 */
#include "PlaySceneFixture.h"

#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/play/NewUserGuideManager.h"
#include "src/play/PlaySceneButtonsManager.h"

#include "engine/sprites/Sprite.h"

#include <string>
#include <vector>

class NewUserGuideManagerTest : public PlaySceneFixture {
protected:
    static UserDataManager* user() { return UserDataManager::sharedInstance(); }
    NewUserGuideManager* guide() const { return game()->getNewUserGuideManager(); }
    bool waitForGuide()
    {
        return runUntil([this] { return guide()->isShown(); }, 10.0f);
    }
    // Writes the star count directly; 23 is past the 22 stars at which laser aim is still locked.
    static void unlockLaserAim() { user()->saveEncryptedIntValue(23, "CFGStarCount"); }

    std::vector<std::string> guideLines() const { return labelTexts(guide()->getRootNode()->getChildren()); }
};

// At index 1 both guides are due, and the match-three one wins. The laser-aim guide then keeps its
// turn for a later scene, here an endless one.
TEST_F(NewUserGuideManagerTest, MatchThreeGuideComesFirstOnTheSecondLevelLaserAimInALaterOne)
{
    unlockLaserAim();
    EXPECT_TRUE(guide()->shouldShowNewUserGuide(0));
    startScene(GameManager::GameModeClassic, 1);
    ASSERT_TRUE(game()->shouldShowNewUserGuideInCurrentLevel());
    ASSERT_TRUE(waitForGuide());
    EXPECT_EQ(guideLines(), (std::vector<std::string>{"Match 3 bubbles of the same color", "to pop."}));
    // The guide's atlas was loaded with the scene.
    EXPECT_GT(guide()->getPanel()->getContentSize().width, 0.0f);
    EXPECT_TRUE(user()->hasShownMatch3ToPopRuleGuide());
    EXPECT_FALSE(user()->hasShownLaserAimGuide());
    EXPECT_TRUE(game()->isPaused());
    EXPECT_TRUE(layer_->getBlackMask()->isVisible());

    // Neither the mode nor the level matters to the laser-aim guide.
    startScene(GameManager::GameModeEndless, -1);
    ASSERT_TRUE(game()->shouldShowNewUserGuideInCurrentLevel());
    ASSERT_TRUE(waitForGuide());
    EXPECT_EQ(guideLines(), (std::vector<std::string>{"Press and hold to aim accurately", "when laser is activated."}));
    EXPECT_TRUE(user()->hasShownLaserAimGuide());

    // Leaving while the guide was up still counted it.
    startScene(GameManager::GameModeClassic, 1);
    // Both guides are marked as shown by now, so even the second level has none left.
    EXPECT_FALSE(game()->shouldShowNewUserGuideInCurrentLevel());
}

TEST_F(NewUserGuideManagerTest, NoGuideWithoutItsCondition)
{
    const int levels[] = {0, 2, 30};
    for (int level : levels) {
        EXPECT_FALSE(guide()->shouldShowNewUserGuide(level)) << level;
    }
    // The contrast to the indices above: without laser aim, index 1 is the one that asks for a
    // guide.
    EXPECT_TRUE(guide()->shouldShowNewUserGuide(1));
    ASSERT_TRUE(waitUntilReadyToShoot());
    EXPECT_FALSE(guide()->isShown());
    // The guide's nodes are not built until a guide is shown, so callers must expect null here.
    EXPECT_EQ(guide()->getRootNode(), nullptr);
    EXPECT_FALSE(game()->isPaused());
}

TEST_F(NewUserGuideManagerTest, PanelSlidesUpTakesEveryTouchAndGoesOnOk)
{
    startScene(GameManager::GameModeClassic, 1);
    ASSERT_TRUE(waitForGuide());
    engine::Node* root = guide()->getRootNode();
    EXPECT_TRUE(root->isVisible());
    // The hidden place is one window height below the screen, and the slide in from there takes
    // 0.5 s.
    EXPECT_EQ(guide()->getHiddenPosition(), engine::Vec2(0.0f, -director()->getWinSize().height));
    EXPECT_LT(root->getPositionY(), -100.0f);
    run(0.5f);
    EXPECT_EQ(root->getPosition(), engine::Vec2());

    // Touches reach only the guide: not the HUD, not the room.
    PlaySceneButtonsManager* hud = game()->getButtonsManager();
    // The button is checked between began and ended as well, because a press that reached the HUD
    // would be visible only while the finger is down.
    touches()->touchBegan(0, worldPosition(hud->getConfigButton()));
    EXPECT_FALSE(hud->hasPressedAnyButton());
    touches()->touchEnded(0, worldPosition(hud->getConfigButton()));
    EXPECT_FALSE(hud->isMenuShowing());
    EXPECT_FALSE(room()->isAimingActive());
    EXPECT_TRUE(guide()->isShown());

    // The OK button: pressed look inside it, and a click is a touch that ends on it, wherever it began.
    engine::Sprite* ok = guide()->getOkButton();
    const engine::Vec2 onOk = worldPosition(ok);
    const engine::Vec2 away(20.0f, 20.0f);
    // The resting scale is read from the guide and not taken as 1; the pressed look is 0.9 of it.
    const float scale = guide()->getButtonScale();
    touches()->touchBegan(0, onOk);
    EXPECT_FLOAT_EQ(ok->getScale(), scale * 0.9f);
    touches()->touchCancelled(0);
    EXPECT_FLOAT_EQ(ok->getScale(), scale);
    touches()->touchBegan(0, onOk);
    touches()->touchEnded(0, away);
    EXPECT_FLOAT_EQ(ok->getScale(), scale);
    EXPECT_TRUE(guide()->isShown());
    touches()->touchBegan(0, away);
    EXPECT_FLOAT_EQ(ok->getScale(), scale);
    touches()->touchEnded(0, onOk);
    // Play stays paused until the panel has gone, 0.5 s later.
    EXPECT_TRUE(guide()->isShown());
    run(0.45f);
    EXPECT_TRUE(game()->isPaused());
    run(0.1f);
    EXPECT_FALSE(guide()->isShown());
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->getPosition(), guide()->getHiddenPosition());
    EXPECT_FALSE(game()->isPaused());
    EXPECT_TRUE(waitUntilReadyToShoot());
    // The same kind of touch that the guide kept from the room now starts aiming.
    touches()->touchBegan(0, engine::Vec2(270.0f, 600.0f));
    EXPECT_TRUE(room()->isAimingActive());
}

TEST_F(NewUserGuideManagerTest, BackKeyClosesTheGuideOnlyOnceItIsFullyUp)
{
    AndroidBackKeyManager* keys = AndroidBackKeyManager::sharedInstance();
    startScene(GameManager::GameModeClassic, 1);
    ASSERT_TRUE(waitForGuide());
    // Counted while the panel has just begun to slide in, before the guide has an entry of its
    // own.
    const size_t entries = keys->getCallbackCount();
    run(0.4f);
    // At 0.4 s the guide is not registered yet, so the key passes it by. At 1.0 s it is, and the
    // second press removes the entry at once, although the panel still needs 0.5 s to leave.
    keys->onBackKeyPressed();
    run(0.6f);
    EXPECT_TRUE(guide()->isShown());
    EXPECT_EQ(keys->getCallbackCount(), entries + 1);
    keys->onBackKeyPressed();
    EXPECT_EQ(keys->getCallbackCount(), entries);
    run(0.55f);
    EXPECT_FALSE(guide()->isShown());
    EXPECT_FALSE(game()->isPaused());
}

// Closing in mid-slide must also cancel the registration due at the slide's end; otherwise a
// closed guide would go on catching the back key.
TEST_F(NewUserGuideManagerTest, OkDuringTheSlideInLeavesNoBackKeyEntryBehind)
{
    AndroidBackKeyManager* keys = AndroidBackKeyManager::sharedInstance();
    startScene(GameManager::GameModeClassic, 1);
    ASSERT_TRUE(waitForGuide());
    const size_t entries = keys->getCallbackCount();
    run(0.3f);
    // The button is hit-tested where it stands in the panel's frame, wherever the slide has got to.
    tap(guide()->getOkButton()->getPosition());
    // Now 0.9 s in, past both the end of the slide in and the end of the slide out.
    run(0.6f);
    EXPECT_FALSE(guide()->isShown());
    EXPECT_EQ(keys->getCallbackCount(), entries);
}
