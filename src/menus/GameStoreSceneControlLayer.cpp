/*
 * Handles touches on the store's back and close buttons and tells the scene which touches belong
 * to the top strip. A press is remembered in pressedButton_ so that its look can be restored when
 * the touch ends or is cancelled; the scene's own handlers carry out the action. The scene's touch
 * flag gates both the press and the release.
 */
#include "src/menus/GameStoreSceneControlLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/menus/AnimationsHelper.h"
#include "src/menus/GameStoreScene.h"

GameStoreSceneControlLayer* GameStoreSceneControlLayer::create(GameStoreScene* scene)
{
    auto* layer = new GameStoreSceneControlLayer(scene);
    layer->autorelease();
    return layer;
}

GameStoreSceneControlLayer::GameStoreSceneControlLayer(GameStoreScene* scene) : scene_(scene)
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    // The strip is as deep as the one the counters are laid out in. At a scale of 1 it is 124.8
    // high, so on a window 640 high it begins at 515.2.
    const float strip = ScreenAdapter::sharedInstance()->getUiScale() * 104 * 1.2f;
    topStrip_ = engine::Rect(0, window.height - strip, window.width, strip);
    setTouchEnabled(true);
}

bool GameStoreSceneControlLayer::isTouchWillBeProcessed(const engine::Touch* touch) const
{
    // While the scene's touches are off this claims every touch, wherever it lands, so a caller
    // that asks first leaves the rows alone.
    return !scene_->isTouchEnabledFlag() || topStrip_.containsPoint(touch->getLocation());
}

bool GameStoreSceneControlLayer::onTouchBegan(engine::Touch* touch)
{
    if (!scene_->isTouchEnabledFlag())
        return false;
    const engine::Vec2 point = touch->getLocation();
    engine::Sprite* back = scene_->getBackButton();
    if (UIBaseScene::isTouchedButton(back, point)) {
        const float factor = ScreenAdapter::sharedInstance()->getUiScale() == 0 ? 1.0f : 2.0f;
        // The swing must stop before the rocking starts, or both would drive the button at once;
        // the scene restarts the swing a second later.
        back->stopAllActions();
        back->runAction(AnimationsHelper::getBubbleRockingAnimationAction(factor * back->getScale()));
        pressedButton_ = back;
        GameStoreScene* scene = scene_;
        scene_->runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), engine::CallFunc::create([scene] {
                                                        scene->startSwingTheBackButton();
                                                    })}));
        return true;
    }
    if (UIBaseScene::isTouchedButton(scene_->getCloseButton(), point)) {
        scene_->onCloseButtonTouchBegan();
        pressedButton_ = scene_->getCloseButton();
        return true;
    }
    return false;
}

void GameStoreSceneControlLayer::releasePressedButton()
{
    if (pressedButton_ == nullptr)
        return;
    // Only the back button has running actions to stop. Both buttons return to their stored scale,
    // whatever size the animation had reached.
    if (pressedButton_ == scene_->getBackButton()) {
        pressedButton_->stopAllActions();
        pressedButton_->setScale(scene_->getBackButtonScale());
    } else if (pressedButton_ == scene_->getCloseButton()) {
        pressedButton_->setScale(scene_->getCloseButtonScale());
    }
    pressedButton_ = nullptr;
}

void GameStoreSceneControlLayer::onTouchCancelled(engine::Touch*)
{
    releasePressedButton();
}

void GameStoreSceneControlLayer::onTouchEnded(engine::Touch* touch)
{
    // The look is restored before the flag is checked, so a button does not stay pressed when
    // touches were switched off during the press.
    releasePressedButton();
    if (!scene_->isTouchEnabledFlag())
        return;
    const engine::Vec2 point = touch->getLocation();
    // The point where the finger lifts decides which button acts, so sliding off a button before
    // letting go does not trigger it.
    if (UIBaseScene::isTouchedButton(scene_->getBackButton(), point))
        scene_->onBackbuttonPressed();
    else if (UIBaseScene::isTouchedButton(scene_->getCloseButton(), point))
        scene_->onCloseButtonTouchEnded();
}
