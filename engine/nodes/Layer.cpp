/*
 * Keeps a layer's touch registration in step with two conditions, being enabled and running.
 * Entering and leaving the scene handle one, setTouchEnabled the other, so each change registers
 * or unregisters once.
 */
#include "engine/nodes/Layer.h"

#include "engine/base/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

Layer::Layer()
{
    anchorPoint_ = Vec2(0.5f, 0.5f);
    ignoreAnchorPointForPosition_ = true;
    contentSize_ = Director::sharedDirector()->getWinSize();
}

bool Layer::init()
{
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

void Layer::onEnter()
{
    if (touchEnabled_)
        registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit()
{
    if (touchEnabled_)
        unregisterFromTouchDispatcher();
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled)
{
    // Without this check, enabling twice on a running layer would register it twice.
    if (touchEnabled_ == enabled)
        return;
    touchEnabled_ = enabled;
    // Only the flag changes while the layer is not running; onEnter reads it later.
    if (!running_)
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterFromTouchDispatcher();
}

void Layer::registerWithTouchDispatcher()
{
    Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

void Layer::unregisterFromTouchDispatcher()
{
    Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

} // namespace engine
