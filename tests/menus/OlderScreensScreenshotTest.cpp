#include "GameSizeMenusFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "src/foundation/LocalizationManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/menus/AlertDialogLayer.h"
#include "src/menus/ConfirmDialogLayer.h"
#include "src/menus/GameLevelCell.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/menus/GameStoreCell.h"
#include "src/menus/GameStoreDataSource.h"
#include "src/menus/GameStoreScene.h"
#include "src/menus/MiniGameScene.h"
#include "src/widgets/DigitsLabel.h"
#include "src/widgets/SpriteEx.h"
#include "src/widgets/TableView.h"
#include "support/Ink.h"
#include "support/LayoutCheck.h"
#include "support/OffscreenFrame.h"

#include <string>
#include <vector>

namespace {

// The older screens drawn at the game's window size: the old store, the list-style level
// selection, the coin mini game with its alert, and a confirm layer. Each picture is checked
// for texts inside their frames and clear of each other; QUILLORA_GALLERY keeps them.
class OlderScreensScreenshotTest : public GameSizeMenusFixture {};

TEST_F(OlderScreensScreenshotTest, OldStoreRows)
{
    GameStoreScene* store = run<GameStoreScene>(GameStoreScene::scene());
    steps(0.1f);
    draw("older_store");
    for (unsigned row = 1; row <= 12; ++row) {
        GameStoreCell* cell = store->getDataSource()->cellAtRow(row);
        const engine::Rect bar = layout::worldBox(cell);
        if (bar.getMaxY() <= 0 || bar.getMinY() >= 960)
            continue;
        EXPECT_EQ(
            layout::faults(cell, engine::Rect(bar.getMinX(), bar.getMinY() - 20, bar.size.width, bar.size.height + 40)),
            "")
            << "row " << row;
    }
    // The single bumper stands inside its row's bar (30 points in, its rounded end a few more);
    // "Watch Video" reads at 12 px on its button.
    engine::Sprite* bumper = nullptr;
    engine::Sprite* watchVideo = nullptr;
    for (unsigned row = 1; row <= 12; ++row) {
        for (engine::Node* node : store->getDataSource()->cellAtRow(row)->getNodes()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            if (sprite == nullptr) {
                continue;
            }
            engine::SpriteFrameCache& frames = engine::SpriteFrameCache::sharedInstance();
            if (sprite->isFrameDisplayed(frames.spriteFrameByName("store_bumper_large.png"))) {
                bumper = sprite;
            } else if (sprite->isFrameDisplayed(frames.spriteFrameByName("store_watchvideo_label_eng.png"))) {
                watchVideo = sprite;
            }
        }
    }
    ASSERT_NE(bumper, nullptr);
    ASSERT_NE(watchVideo, nullptr);
    EXPECT_GE(layout::worldBox(bumper).getMinX(), 34.0f);
    auto gold = [](const engine::Color4B& c) { return c.r > 200 && c.r > c.b + 60; };
    EXPECT_GE(ink::fillHeight(layout::worldBox(watchVideo), gold), 12);
    // The top of the window shows the background, not black.
    const engine::Color4B top = offscreen::pixel(engine::Vec2(270, 900));
    EXPECT_NE(top.r + top.g + top.b, 0);
}

// The fire balls' and bumpers' titles, alone on their rows and in the three-column pack: their
// capitals read at 12 px wherever the list scrolls them, inside the bar, clear of the row's other
// titles and counts.
TEST_F(OlderScreensScreenshotTest, OldStoreFireBallAndBumperTitlesRead)
{
    GameStoreScene* store = run<GameStoreScene>(GameStoreScene::scene());
    steps(0.1f);
    director()->stepFrame(1.0f / 60, true);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::sharedInstance();
    const LocalizationManager* texts = LocalizationManager::sharedInstance();
    engine::SpriteFrame* titles[] = {frames.spriteFrameByName(texts->getStoreFireBallsTitleFileName()),
                                     frames.spriteFrameByName(texts->getStoreBumpersTitleFileName()),
                                     frames.spriteFrameByName(texts->getStoreCoinsTitleFileName())};
    for (engine::SpriteFrame* title : titles)
        ASSERT_NE(title, nullptr);
    auto gold = [](const engine::Color4B& c) { return c.r > 200 && c.r > c.b + 60; };
    int measured[2] = {};
    for (unsigned row = 1; row <= 12; ++row) {
        GameStoreCell* cell = store->getDataSource()->cellAtRow(row);
        // The bar's four pictures come first; the middle one spans the bar's height.
        const std::vector<engine::Node*>& nodes = cell->getNodes();
        const engine::Rect bar = layout::worldBox(nodes[2]);
        for (engine::Node* node : nodes) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            const int kind = sprite == nullptr                    ? -1
                             : sprite->isFrameDisplayed(titles[0]) ? 0
                             : sprite->isFrameDisplayed(titles[1]) ? 1
                                                                   : -1;
            const ink::Ink title = kind < 0 ? ink::Ink() : ink::of({sprite});
            if (title.empty())
                continue;
            ++measured[kind];
            std::vector<engine::Node*> otherTexts;
            for (engine::Node* other : nodes) {
                auto* picture = dynamic_cast<engine::Sprite*>(other);
                if (other != sprite && (dynamic_cast<engine::LabelBMFont*>(other) != nullptr ||
                                        (picture != nullptr && (picture->isFrameDisplayed(titles[0]) ||
                                                                picture->isFrameDisplayed(titles[1]) ||
                                                                picture->isFrameDisplayed(titles[2])))))
                    otherTexts.push_back(other);
            }
            ASSERT_FALSE(otherTexts.empty()) << "row " << row;
            EXPECT_GE(ink::distance(title, ink::of(otherTexts)), 3) << "row " << row << " title " << kind;
            const engine::Rect drawn = ink::bounds(title);
            EXPECT_GE(drawn.getMinY(), bar.getMinY() + 4) << "row " << row << " title " << kind;
            EXPECT_LE(drawn.getMaxY(), bar.getMaxY() - 4) << "row " << row << " title " << kind;
            EXPECT_GE(ink::lowestFillHeight(cell, sprite, gold, 0.1f), 12) << "row " << row << " title " << kind;
        }
    }
    // One row of each alone and the three-column pack are on the screen.
    EXPECT_GE(measured[0], 2);
    EXPECT_GE(measured[1], 2);
}

TEST_F(OlderScreensScreenshotTest, ListStyleLevelSelection)
{
    setProgress(5, 3);
    LevelsScoreManager::sharedInstance()->addLevelScores(0, 12345, 23456, 3);
    GameLevelSelectScene* scene = run<GameLevelSelectScene>(GameLevelSelectScene::scene());
    scene->addLevelsTableView();
    scene->addTopHalfTransparentCover();
    scene->addScrollBar();
    steps(0.1f);
    draw("older_level_list");
    TableView* table = scene->getLevelsTableView();
    ASSERT_NE(table, nullptr);
    // The first level's row starts clear below the back button.
    ASSERT_NE(table->cellAtIndex(1), nullptr);
    EXPECT_GE(ink::distance(ink::of({scene->getBackButton()}), ink::of({table->cellAtIndex(1)})), 3);
    for (unsigned row = 1; row <= 6; ++row) {
        TableViewCell* cell = table->cellAtIndex(row);
        if (cell == nullptr)
            continue;
        const engine::Rect box = layout::worldBox(cell);
        EXPECT_EQ(layout::faults(cell, engine::Rect(0, box.getMinY() - 10, 540, box.size.height + 20)), "")
            << "row " << row;
    }
}

// The level numbers on the unlocked rows' balls, of one to three digits, read at 12 px wherever
// the list scrolls them, and stay inside their ball.
TEST_F(OlderScreensScreenshotTest, ListStyleLevelNumbersRead)
{
    setProgress(1000, 395);
    GameLevelSelectScene* scene = run<GameLevelSelectScene>(GameLevelSelectScene::scene());
    auto white = [](const engine::Color4B& c) { return c.r > 225 && c.g > 225 && c.b > 225; };
    for (int level : {0, 9, 99, 395}) {
        GameLevelCell* cell = GameLevelCell::createUnlockedCell(scene, level, 0, 0, 0);
        cell->setPosition(engine::Vec2(0, 400));
        scene->addChild(cell, 10);
        // The number comes before the scores, which are digits too; the ball shares its place.
        DigitsLabel* number = nullptr;
        for (engine::Node* node : cell->getNodes())
            if (auto* digits = dynamic_cast<DigitsLabel*>(node); digits != nullptr && number == nullptr)
                number = digits;
        ASSERT_NE(number, nullptr) << "level " << level;
        EXPECT_EQ(number->getString(), std::to_string(level + 1));
        engine::Node* ball = nullptr;
        for (engine::Node* node : cell->getNodes())
            if (node != number && node->getPosition() == number->getPosition())
                ball = node;
        ASSERT_NE(ball, nullptr) << "level " << level;
        const engine::Rect drawn = ink::bounds(ink::of({number}));
        const engine::Rect inside = layout::inset(layout::worldBox(ball), 4);
        EXPECT_TRUE(inside.containsPoint(drawn.origin) &&
                    inside.containsPoint(engine::Vec2(drawn.getMaxX(), drawn.getMaxY())))
            << "level " << level;
        EXPECT_GE(ink::lowestFillHeight(cell, number, white), 12) << "level " << level;
        cell->removeFromParent();
    }
}

TEST_F(OlderScreensScreenshotTest, CoinMiniGameWithItsAlert)
{
    game()->loadStoreTextureToCache();
    game()->loadMainTexturesToCache();
    engine::Scene* scene = engine::Scene::create();
    auto* mini = new MiniGameScene();
    scene->addChild(mini);
    mini->release();
    director()->runWithScene(scene);
    mini->createCoinDroppingAnimations();
    const std::vector<engine::Sprite*>& coins = mini->getCoinSprites();
    for (size_t i = 0; i < coins.size(); ++i) {
        coins[i]->setPosition(engine::Vec2(120 + 75.0f * i, 240));
        mini->addChild(coins[i], 1);
    }
    mini->showNotEnoughCoinsAlertDialog();
    steps(0.5f);
    draw("older_coin_mini_game");
    AlertDialogLayer* alert = mini->getAlertDialog();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(layout::faults(alert->getDialogFrame(), layout::worldBox(alert->getDialogFrame())), "");
    // The mask dims what lies outside the panel.
    const engine::Color4B corner = offscreen::pixel(engine::Vec2(5, 5));
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 120);
    game()->purgeMainTexturesFromCache();
    game()->purgeStoreTextureCache();
}

TEST_F(OlderScreensScreenshotTest, ConfirmLayer)
{
    game()->loadMainTexturesToCache();
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    UIBaseScene::addBackgroundImageTo(scene, "background00.png");
    ConfirmDialogLayer* confirm = ConfirmDialogLayer::create(
        nullptr, SpriteEx::create(LocalizationManager::sharedInstance()->getLevelSelectionEraseWarningFileBaseName(),
                                  true, ".png"));
    scene->addChild(confirm);
    confirm->showUp();
    steps(0.5f);
    draw("older_confirm");
    EXPECT_EQ(layout::faults(confirm->getDialogFrame(), layout::worldBox(confirm->getDialogFrame())), "");
    const engine::Color4B centre = offscreen::pixel(engine::Vec2(270, 480));
    EXPECT_NE(centre.r + centre.g + centre.b, 0);
    game()->purgeMainTexturesFromCache();
}

} // namespace
