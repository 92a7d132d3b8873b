/*
 * Keeps two reusable sprites and animates one between two points on request. Construction already
 * hands both to the host, which must be ready to take them by then. A flight resets its sprite,
 * runs movement and scaling side by side, and queues a host call that hides it and reports
 * arrival.
 */
#include "src/gameui/FlyPowerUpIconManager.h"

#include "src/gameui/PlayNodes.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>

namespace {
constexpr float kEaseRate = 1.2f;
}

FlyPowerUpIconManager::FlyPowerUpIconManager(FlyPowerUpIconHost* host) : host_(host)
{
    createIcons();
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    // Points per second: crossing the full width takes one second. The fallback keeps the later
    // division off zero.
    speed_ = width > 0.0f ? width : 1.0f;
}

FlyPowerUpIconManager::~FlyPowerUpIconManager()
{
    for (engine::Sprite* icon : {vortelWindIcon_, laserAimIcon_}) {
        icon->removeFromParentAndCleanup(true);
        icon->release();
    }
}

void FlyPowerUpIconManager::createIcons()
{
    vortelWindIcon_ = PlayNodes::sprite("VortelWindIcon.png");
    laserAimIcon_ = PlayNodes::sprite("TargetIcon.png");
    for (engine::Sprite* icon : {vortelWindIcon_, laserAimIcon_}) {
        // This reference keeps the sprite alive independently of its parent until the destructor
        // releases it.
        icon->retain();
        icon->setVisible(false);
        host_->addFlyIcon(icon);
    }
}

void FlyPowerUpIconManager::setCallbackWhenIconReachTarget(std::function<void()> callback)
{
    callbackWhenIconReachTarget_ = std::move(callback);
}

void FlyPowerUpIconManager::flyLollipopIcon(const engine::Vec2& from, const engine::Vec2& to, float fromScale,
                                            float toScale)
{
    flyPowerUpIcon(vortelWindIcon_, from, to, fromScale, toScale);
}

void FlyPowerUpIconManager::flyTargetIcon(const engine::Vec2& from, const engine::Vec2& to, float fromScale,
                                          float toScale)
{
    flyPowerUpIcon(laserAimIcon_, from, to, fromScale, toScale);
}

void FlyPowerUpIconManager::flyPowerUpIcon(engine::Sprite* icon, const engine::Vec2& from, const engine::Vec2& to,
                                           float fromScale, float toScale)
{
    icon->stopAllActions();
    icon->setVisible(true);
    // The previous flight's fade left the opacity at 0.
    icon->setOpacity(255);
    icon->setScale(fromScale);
    icon->setPosition(from);
    // With a width of 640, a distance of 320 gives 0.5 seconds, so the arrival call is due after
    // 0.7.
    const float t = from.distance(to) / speed_;
    icon->runAction(engine::Sequence::create(
        {engine::EaseInOut::create(engine::MoveTo::create(t, to), kEaseRate), engine::FadeOut::create(kFadeOutTime)}));
    // Overshoots, then settles: from 0.5 to 1.0, the icon grows to 1.2 by half-time and shrinks to
    // 1.0 on landing.
    icon->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::ScaleTo::create(t / 2.0f, std::max(fromScale, toScale) * 1.2f), kEaseRate),
         engine::EaseIn::create(engine::ScaleTo::create(t / 2.0f, toScale), kEaseRate)}));
    host_->runInFuture(
        [this, icon] {
            icon->setVisible(false);
            callbackWhenIconReachTarget_();
        },
        t + kFadeOutTime);
}
