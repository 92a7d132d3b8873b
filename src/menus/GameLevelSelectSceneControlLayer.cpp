/*
 * Turns touches on the buttons over the level map into calls on the scene. A press finds the
 * button under the finger, shrinks it and plays the click; a release runs the scene's handler for
 * the button then under the finger and puts the scales back. The buttons are fetched from the
 * scene on each touch, so this layer owns none of them. The scales saved by a press are what the
 * release restores, so the two calls belong together.
 */
#include "src/menus/GameLevelSelectSceneControlLayer.h"

#include "engine/base/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"
#include "src/foundation/SoundManager.h"
#include "src/menus/GameLevelSelectScene.h"

namespace {
constexpr double kPressedFactor = 0.9;

// A null node gives a default rect instead of being dereferenced, which lets the hit tests name a
// button directly.
engine::Rect boxOf(const engine::Node* node)
{
    return node != nullptr ? node->boundingBox() : engine::Rect();
}
float scaleOf(const engine::Node* node)
{
    return node != nullptr ? node->getScale() : 1.0f;
}
} // namespace

GameLevelSelectSceneControlLayer* GameLevelSelectSceneControlLayer::create(GameLevelSelectScene* scene)
{
    auto* layer = new GameLevelSelectSceneControlLayer(scene);
    layer->autorelease();
    return layer;
}

GameLevelSelectSceneControlLayer::GameLevelSelectSceneControlLayer(GameLevelSelectScene* scene) : scene_(scene)
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float u = scene->getUnitLength();
    // The band hangs from the top edge, 1.2 units high. With a window height of 1136 and a unit of
    // 100 it covers y from 1016 to 1136.
    topBand_ = engine::Rect(0, window.height - 1.2f * u, window.width, 1.2f * u);
    setTouchEnabled(true);
}

bool GameLevelSelectSceneControlLayer::isTouchWillBeProcessed(const engine::Touch* touch) const
{
    // The flag comes first: while the scene's touches are off, a touch anywhere counts as taken,
    // not just one in the band.
    return !scene_->isTouchEnabledFlag() || topBand_.containsPoint(touch->getLocation());
}

bool GameLevelSelectSceneControlLayer::onTouchBegan(engine::Touch* touch)
{
    if (!scene_->isTouchEnabledFlag())
        return false;
    // Runs before the hit tests, so a touch that misses all the buttons still dismisses the
    // message bars.
    scene_->onUserBeganTouches();
    const engine::Vec2 p = touch->getLocation();
    engine::Sprite* back = scene_->getBackButton();
    engine::Sprite* wheel = scene_->getWheelButton();
    engine::Sprite* starterPack = scene_->getStarterPackButton();
    // All three scales are read before any button shrinks, because restoreScales writes all three
    // back whichever was pressed.
    backButtonScale_ = scaleOf(back);
    wheelButtonScale_ = scaleOf(wheel);
    starterPackButtonScale_ = scaleOf(starterPack);

    engine::Node* pressed = nullptr;
    float rest = 1.0f;
    if (boxOf(back).containsPoint(p)) {
        // An action still running on the button could go on changing the scale set below.
        back->stopAllActions();
        pressed = back;
        rest = backButtonScale_;
    } else if (boxOf(wheel).containsPoint(p)) {
        if (!wheel->isVisible())
            return false;
        pressed = wheel;
        rest = wheelButtonScale_;
    } else if (boxOf(starterPack).containsPoint(p) && starterPack->isVisible()) {
        pressed = starterPack;
        rest = starterPackButtonScale_;
    } else {
        return false;
    }
    // The factor applies to the resting scale, so a button resting at 0.8 shrinks to 0.72.
    pressed->setScale(static_cast<float>(rest * kPressedFactor));
    SoundManager::sharedInstance()->playMenuClickSound();
    return true;
}

void GameLevelSelectSceneControlLayer::onTouchEnded(engine::Touch* touch)
{
    if (!scene_->isTouchEnabledFlag())
        return;
    const engine::Vec2 p = touch->getLocation();
    // The finger's position at release decides. Lifting it off all three buttons runs no handler,
    // yet the scales are still restored.
    if (boxOf(scene_->getBackButton()).containsPoint(p))
        scene_->onBackbuttonPressed();
    else if (boxOf(scene_->getWheelButton()).containsPoint(p))
        scene_->onWheelButtonPressed();
    else if (boxOf(scene_->getStarterPackButton()).containsPoint(p))
        scene_->onStarterPackButtonPressed();
    restoreScales();
}

void GameLevelSelectSceneControlLayer::restoreScales()
{
    if (engine::Sprite* back = scene_->getBackButton())
        back->setScale(backButtonScale_);
    if (engine::Sprite* wheel = scene_->getWheelButton())
        wheel->setScale(wheelButtonScale_);
    if (engine::Sprite* starterPack = scene_->getStarterPackButton())
        starterPack->setScale(starterPackButtonScale_);
}
