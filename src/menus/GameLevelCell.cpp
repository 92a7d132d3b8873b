/*
 * Builds one row of the level list and handles its press, release and click. A row gets its type,
 * level and scores once, in the constructor, which lays out the pictures through addContent and
 * its helpers; later calls only move them. Each picture is registered through keep, and the press
 * code shifts just that registered set. Clicks are passed to the scene, which decides by the row's
 * type whether a level starts.
 */
#include "src/menus/GameLevelCell.h"

#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "src/router/GameManager.h"
#include "src/foundation/LocalizationManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/widgets/DigitsLabel.h"

#include <string>

using engine::Sprite;
using engine::Vec2;

namespace {
float uiScale()
{
    return ScreenAdapter::sharedInstance()->getUiScale();
}
} // namespace

GameLevelCell* GameLevelCell::createEmptyCell(GameLevelSelectScene* scene, int index)
{
    return make(scene, GameLevelCellTypeEmpty, index, 0, 0, 0);
}

GameLevelCell* GameLevelCell::createLockedCell(GameLevelSelectScene* scene, int level)
{
    return make(scene, GameLevelCellTypeLocked, level, 0, 0, 0);
}

GameLevelCell* GameLevelCell::createUnlockedCell(GameLevelSelectScene* scene, int level, int lastScore, int bestScore,
                                                 int stars)
{
    return make(scene, GameLevelCellTypeUnlocked, level, lastScore, bestScore, stars);
}

GameLevelCell* GameLevelCell::make(GameLevelSelectScene* scene, GameLevelCellType type, int level, int lastScore,
                                   int bestScore, int stars)
{
    // The cell is autoreleased, so whoever receives it must retain it or add it to a parent before
    // the pool drains.
    auto* cell = new GameLevelCell(scene, type, level, lastScore, bestScore, stars);
    cell->autorelease();
    return cell;
}

GameLevelCell::GameLevelCell(GameLevelSelectScene* scene, GameLevelCellType type, int level, int lastScore,
                             int bestScore, int stars)
    : levelIndex_(level), lastScore_(lastScore), bestScore_(bestScore), stars_(stars), cellType_(type), scene_(scene)
{
    // The row height comes from the scene, so scene must not be null even for an empty row.
    setContentSize(engine::Size(engine::Director::sharedDirector()->getWinSize().width, scene->getLevelCellHeight()));
    rootNode_ = engine::Node::create();
    addChild(rootNode_);
    // An empty row keeps its size, so the list still reserves its space, but nodes_ stays empty.
    if (type == GameLevelCellTypeEmpty)
        return;
    // This must be known before addContent, which uses it to choose between the message and the
    // ball with scores.
    isNextWorldFirstLevel_ = GameManager::sharedInstance()->isNextUnlockedWorldFirstLevel(level);
    addContent();
}

// Adds a picture to the row and remembers it for the pressed shift. A node added to rootNode_
// directly would stay in place while the others move. Null is ignored, so an optional picture can
// be passed unchecked.
void GameLevelCell::keep(engine::Node* node, int z)
{
    if (node == nullptr)
        return;
    rootNode_->addChild(node, z);
    nodes_.push_back(node);
}

void GameLevelCell::addContent()
{
    const float s = uiScale();
    const float w = engine::Director::sharedDirector()->getWinSize().width;
    Sprite* left = Sprite::create("TableCellLeftPart.png");
    Sprite* right = Sprite::create("TableCellRightPart.png");
    Sprite* centre = Sprite::create("TableCellCenterPart.png");
    if (left == nullptr || right == nullptr || centre == nullptr)
        return;
    // The scale is set before anything is measured, because the end widths and heights below
    // multiply by getScale.
    for (Sprite* piece : {left, right, centre})
        piece->setScale(0.55f * s);
    left->setAnchorPoint(Vec2(0, 0));
    left->setPosition(Vec2(15 * s, 0));
    right->setAnchorPoint(Vec2(1, 0));
    right->setPosition(Vec2(w - 15 * s, 0));
    const float endWidth = left->getContentSize().width * left->getScale();
    const float endHeight = left->getContentSize().height * left->getScale();
    centre->setAnchorPoint(Vec2(0.5f, 0));
    centre->setPosition(Vec2(w / 2, 0));
    // The centre piece is stretched to fill what the two ends leave. With s = 1, w = 320 and both
    // ends 40 wide after scaling, the gap is 320 - 30 - 40 - 40 = 210; a centre picture 100 wide
    // then gets an X scale of 2.1. Its Y scale stays 0.55 * s, which is why the glow below reads
    // getScaleY.
    const float gap = w - 30 * s - endWidth - right->getContentSize().width * right->getScale();
    centre->setScaleX(gap / centre->getContentSize().width);
    keep(left);
    keep(right);
    // At z -1 the stretched centre is drawn beneath the two ends.
    keep(centre, -1);

    if (Sprite* glow = Sprite::createWithSpriteFrameName("LevelSelectCellGlow.png")) {
        glow->setAnchorPoint(Vec2(0.5f, 1));
        glow->setPosition(Vec2(w / 2, centre->getContentSize().height * centre->getScaleY()));
        glow->setScaleX((w - 30 * s) / glow->getContentSize().width);
        keep(glow);
    }

    // A locked first level of the next world shows how many stars are missing instead of ball,
    // scores and stars. An unlocked one falls through to the usual content.
    if (cellType_ == GameLevelCellTypeLocked && isNextWorldFirstLevel_) {
        addNextWorldMessage(w / 2, endHeight, s);
        return;
    }
    const bool unlocked = cellType_ == GameLevelCellTypeUnlocked;
    Sprite* ball = Sprite::createWithSpriteFrameName(unlocked ? "LevelCellGreenBall.png" : "LevelCellRedBall.png");
    if (ball != nullptr) {
        ball->setScale(0.55f * s);
        // The ball is centred on the inner edge of the left end, with its bottom 2 * s above the
        // row's bottom.
        ball->setPosition(Vec2(15 * s + endWidth, ball->getContentSize().height * ball->getScale() / 2 + 2 * s));
        keep(ball);
        if (unlocked) {
            // Levels count from zero inside and from one on screen: index 0 shows as 1. Locked
            // rows get a red ball without a number.
            if (DigitsLabel* number = DigitsLabel::create(levelIndex_ + 1, "MainFont.fnt")) {
                number->setScale(0.275f * s);
                number->setPosition(ball->getPosition());
                levelLabel_ = number;
                keep(number);
            }
        }
    }

    LocalizationManager* texts = LocalizationManager::sharedInstance();
    const float titleY = endHeight / 2 + 4 * s;
    const std::string titles[] = {texts->getLocalizedFileName("LevelCellLastScoreTitle_", ".png"),
                                  texts->getLocalizedFileName("LevelCellBestScoreTitle_", ".png")};
    const int scores[] = {lastScore_, bestScore_};
    for (int i = 0; i < 2; ++i) {
        // Title and score share this point: the title is anchored at its bottom and stands on it,
        // the score is anchored at its top and hangs below. With s = 1 and w = 320 the two columns
        // fall at x = 84 and x = 184.
        const Vec2 at(0.45f * w - 60 * s + 100 * s * i, titleY);
        if (Sprite* title = Sprite::createWithSpriteFrameName(titles[i])) {
            title->setScale(0.3f * s);
            title->setAnchorPoint(Vec2(0.5f, 0));
            title->setPosition(at);
            keep(title);
        }
        if (DigitsLabel* score = DigitsLabel::createWithComma(scores[i], "YellowFont.fnt")) {
            score->setScale(0.25f * s);
            score->setAnchorPoint(Vec2(0.5f, 1));
            score->setPosition(at);
            keep(score);
        }
    }
    addStars(w - 15 * s - right->getContentSize().width * right->getScale(), endHeight / 2, s);
}

void GameLevelCell::addStars(float rightEnd, float y, float s)
{
    float x = rightEnd;
    // Stars are placed from right to left, starting with the highest slot, so the earned ones fill
    // from the left. With stars_ = 2, slot 2 shows only its bottom picture while slots 1 and 0
    // show the star as well.
    for (int slot = 2; slot >= 0; --slot) {
        Sprite* bottom = Sprite::createWithSpriteFrameName("YellowStarBottom.png");
        Sprite* star = Sprite::createWithSpriteFrameName("YellowStar.png");
        if (bottom == nullptr || star == nullptr)
            continue;
        const float width = bottom->getContentSize().width * 0.2f * s;
        // Half a width is taken before placing and the other half plus the space after it, as x is
        // a centre. A width of 20 at s = 1 puts the centres 10, 42 and 74 left of rightEnd.
        x -= width / 2;
        for (Sprite* sprite : {bottom, star}) {
            sprite->setScale(0.2f * s);
            sprite->setPosition(Vec2(x, y));
        }
        star->setVisible(slot < stars_);
        keep(bottom);
        keep(star, 1);
        x -= width / 2 + 12 * s;
    }
}

void GameLevelCell::addNextWorldMessage(float centreX, float endHeight, float s)
{
    // The count is what is still missing: with 20 stars required and 17 owned the text says 3.
    const int needed = GameManager::sharedInstance()->getUnlockNextWorldNeedStarsCount() -
                       UserDataManager::sharedInstance()->getStarsCount();
    const float scale = 0.4f * s;
    // The trailing spaces pad the line on the side where the star picture is put.
    engine::LabelBMFont* first =
        engine::LabelBMFont::create("Collect " + std::to_string(needed) + " more      ", "YellowFont.fnt");
    engine::LabelBMFont* second = engine::LabelBMFont::create("to continue.", "YellowFont.fnt");
    if (first == nullptr || second == nullptr)
        return;
    first->setScale(scale);
    first->setPosition(Vec2(centreX, 0.7f * endHeight));
    second->setScale(scale);
    second->setPosition(Vec2(centreX, 0.3f * endHeight));
    keep(first);
    keep(second);
    if (Sprite* star = Sprite::createWithSpriteFrameName("YellowStar.png")) {
        star->setScale(0.6f * scale);
        star->setPosition(Vec2(centreX + 1.3f * endHeight, 0.7f * endHeight));
        keep(star);
    }
}

// Brings the pictures in line with isPressed_. The moves are relative, so isShifted_ records
// whether the shift is applied: two presses in a row move the row once, and a release without a
// press moves nothing.
void GameLevelCell::followPressedState()
{
    const float s = uiScale();
    const Vec2 shift(2 * s, -2 * s);
    if (isPressed_ && !isShifted_) {
        for (engine::Node* node : nodes_)
            node->setPosition(node->getPosition() + shift);
        isShifted_ = true;
    } else if (!isPressed_ && isShifted_) {
        for (engine::Node* node : nodes_)
            node->setPosition(node->getPosition() - shift);
        isShifted_ = false;
    }
}

void GameLevelCell::onCellTouchBegan()
{
    if (cellType_ == GameLevelCellTypeEmpty)
        return;
    isPressed_ = true;
    followPressedState();
}

void GameLevelCell::onCellTouchCanceled()
{
    if (cellType_ == GameLevelCellTypeEmpty)
        return;
    isPressed_ = false;
    followPressedState();
}

void GameLevelCell::onCellTouchEnded()
{
    // A finished touch only undoes the shift; starting the level is left to onCellIsClicked.
    onCellTouchCanceled();
}

void GameLevelCell::onCellIsClicked()
{
    // The sound plays for a locked row too, since the type is checked only in the scene's
    // onCellIsTouched.
    SoundManager::sharedInstance()->playMenuClickSound();
    scene_->onCellIsTouched(this);
}
