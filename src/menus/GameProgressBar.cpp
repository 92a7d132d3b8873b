/*
 * Draws a progress bar from two nodes, a background sprite and a timer that reveals the fill
 * picture, and keeps them in step. The constructor creates and retains them, addSpritesToScene
 * places them, and updateProgress then animates the timer towards each new target. Actions and
 * opacity go to both nodes so that they move and fade as one.
 */
#include "src/menus/GameProgressBar.h"

#include "engine/actions/ProgressTo.h"
#include "engine/base/Director.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/menus/GameBaseScene.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFullSweepSeconds = 3.0f;

// Falls back to an empty sprite when the frame is not found, so the constructor can retain the
// result without a check.
engine::Sprite* frameOrEmpty(const char* name)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}
} // namespace

// The body stands in this .cpp, so it is instantiated only for the node types used here.
template <typename T>
void GameProgressBar::deleteSprite(T*& node)
{
    GameBaseScene::deleteSprite(node);
}

GameProgressBar::GameProgressBar(GameBaseScene* scene) : scene_(scene)
{
    background_ = frameOrEmpty("progress_0.png");
    background_->retain();
    fill_ = frameOrEmpty("progress_1.png");
    fill_->retain();
    progressTimer_ = engine::ProgressTimer::create(fill_);
    progressTimer_->retain();
}

GameProgressBar::~GameProgressBar()
{
    deleteSprite(background_);
    deleteSprite(fill_);
    deleteSprite(progressTimer_);
}

void GameProgressBar::addSpritesToScene(int z)
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const bool large = ScreenAdapter::sharedInstance()->isLargeScreen();
    // Near the right edge, 142 points below the top or 180 on a large screen; the scene then adds
    // its own vertical offset.
    engine::Vec2 position(window.width * 0.92f, window.height - (large ? 180 : 142));
    position.y += scene_->getProgressBarOffsetY();
    background_->setPosition(position);
    if (scene_->getBatchNode() != nullptr)
        scene_->getBatchNode()->addChild(background_, z);
    progressTimer_->setPosition(position);
    progressTimer_->setType(engine::ProgressTimer::Type::Bar);
    // Midpoint (0, 0) with a change rate of (0, 1) makes the fill grow from the bottom along the
    // height only, at full width.
    progressTimer_->setMidpoint(engine::Vec2(0, 0));
    progressTimer_->setBarChangeRate(engine::Vec2(0, 1));
    progressTimer_->setPercentage(0);
    background_->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
    progressTimer_->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
    scene_->addChild(progressTimer_, z);
    // Both nodes share the same position, anchor and angle; changing one alone would pull the fill
    // off its background.
    background_->setRotation(-85);
    progressTimer_->setRotation(-85);
}

void GameProgressBar::updateProgress(float percent)
{
    // The cast drops the fraction before clamping: 57.9 becomes 57, and 130 becomes 100.
    const float target = static_cast<float>(std::clamp(static_cast<int>(percent), 0, 100));
    // Targets are whole numbers, so this skips just a repeat of the last one and leaves its
    // running animation alone.
    if (std::fabs(target - lastPercent_) <= 0.05f)
        return;
    const float current = progressTimer_->getPercentage();
    lastPercent_ = target;
    progressTimer_->stopAllActions();
    // The time follows the distance from what is shown now, which keeps the speed constant: from
    // 20 to 70 takes 50 / 100 * 3 = 1.5 s.
    progressTimer_->runAction(
        engine::ProgressTo::create(std::fabs(target - current) / 100 * kFullSweepSeconds, target));
}

void GameProgressBar::reset()
{
    progressTimer_->setPercentage(0);
}

void GameProgressBar::runAction(engine::Action* action)
{
    background_->runAction(action);
    // An action drives one node at a time, so the timer needs its own copy.
    progressTimer_->runAction(action->clone());
}

void GameProgressBar::stopActionByTag(int tag)
{
    background_->stopActionByTag(tag);
    progressTimer_->stopActionByTag(tag);
}

void GameProgressBar::setOpacity(float opacity)
{
    background_->setOpacity(opacity);
    progressTimer_->setOpacity(opacity);
}
