/*
 * Plays the classic mode from launch to the first win through taps on the real scenes, with time
 * moved on by steps() between them. After each change of scene the running layer is fetched anew
 * and checked, since the next tap needs its nodes. The end of the test compares the stored score
 * of level 1 with what the map shows for it.
 */
#include "menus/MenusFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/menus/LaunchUpScene.h"
#include "src/menus/LevelMapScrollView.h"
#include "src/menus/MainMenuScene.h"
#include "src/play/GameWinDialog.h"
#include "src/play/VortelGameDirector.h"
#include "src/play/VortelGameScene.h"
#include "src/playfield/VortelGameRoom.h"

namespace {

class ClassicRoadTest : public MenusFixture {
protected:
    void TearDown() override
    {
        // The seeded source is global, so it is taken out before later tests can draw from it.
        engine::Random::setSystemRandomSource(nullptr);
        MenusFixture::TearDown();
    }
    static void tapNode(const engine::Node* node)
    {
        // A node's position is in its parent's space, so the parent converts it.
        const engine::Vec2 p = node->getParent()->convertToWorldSpace(node->getPosition());
        tap(p.x, p.y);
    }
};

// A new player's whole road by taps: launch, main menu, world map, level 1 played with straight
// shots, the win dialog's close button, and the map again with level 1's stars.
TEST_F(ClassicRoadTest, LaunchToLevelOneAndBackToTheMap)
{
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::setSystemRandomSource(engine::Random::seeded(1));
    director()->runWithScene(LaunchUpScene::scene());
    steps(1.0f);
    MainMenuScene* menu = runningLayer<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    tapNode(menu->getClassicModeButton());
    steps(1.5f);
    GameLevelSelectScene* levels = runningLayer<GameLevelSelectScene>();
    ASSERT_NE(levels, nullptr);
    tapNode(levels->getMap()->getWayPoints()[0].sprite);
    steps(1.5f);
    VortelGameScene* play = runningLayer<VortelGameScene>();
    ASSERT_NE(play, nullptr);

    VortelGameDirector* game = play->getDirector();
    const float x = play->getRoomBottomCenter().x;
    // At most 60 shots, so a level that is never won ends the loop and fails the check below. The
    // wait before each tap gives the previous shot time to play out.
    for (int shot = 0; shot < 60 && !game->getRoom()->isLevelWon(); ++shot) {
        steps(1.0f);
        tap(x, kHeight * 0.6f);
    }
    ASSERT_TRUE(game->getRoom()->isLevelWon());
    steps(4.0f);
    GameWinDialog* dialog = game->getGameWinDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isShown());
    tapNode(dialog->getCloseButton());
    steps(2.0f);

    levels = runningLayer<GameLevelSelectScene>();
    ASSERT_NE(levels, nullptr);
    int last = 0, best = 0, stars = 0;
    // Levels count from 0 here, so index 0 is level 1.
    ASSERT_TRUE(LevelsScoreManager::sharedInstance()->getLevelScores(0, last, best, stars));
    EXPECT_GE(stars, 1);
    const engine::Sprite* wayPoint = levels->getMap()->getWayPoints()[0].sprite;
    engine::SpriteFrame* lit =
        engine::SpriteFrameCache::sharedInstance().spriteFrameByName("LevelMapWayPointStarYellow.png");
    int shown = 0;
    for (const engine::Node* child : wayPoint->getChildren()) {
        auto* star = dynamic_cast<const engine::Sprite*>(child);
        // Children that are no sprites, or show another frame, do not count as lit stars.
        shown += star != nullptr && star->isFrameDisplayed(lit) ? 1 : 0;
    }
    EXPECT_EQ(shown, stars);
    // Level 1 is the only level won, so the total equals its stars.
    EXPECT_EQ(levels->getStarsCountLabel()->getString(), "x" + std::to_string(stars));
    // The win opened level 2: its way point is green and carries stars, not a lock.
    engine::SpriteFrame* open =
        engine::SpriteFrameCache::sharedInstance().spriteFrameByName("LevelMapWayPointGreen.png");
    EXPECT_TRUE(levels->getMap()->getWayPoints()[1].sprite->isFrameDisplayed(open));
}

} // namespace
