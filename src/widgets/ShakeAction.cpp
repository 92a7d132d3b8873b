/*
 * Shakes a node by running rounds of moves on it: out by a random offset, back to the start
 * position, then a callback that begins the next round. The action's own interval moves nothing
 * and just limits how long the rounds go on. Whatever ends the shake must break this chain, which
 * the stopped flag and the shared tag do together.
 */
#include "src/widgets/ShakeAction.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Node.h"
#include "src/widgets/MathHelpers.h"

ShakeAction* ShakeAction::actionWithDuration(float duration, float range, float speed)
{
    return actionWithDuration(duration, range, range, speed);
}

ShakeAction* ShakeAction::actionWithDuration(float duration, float rangeX, float rangeY, float speed)
{
    return engine::createAutoreleased<ShakeAction>(duration, rangeX, rangeY, speed);
}

bool ShakeAction::init(float duration, float rangeX, float rangeY, float speed)
{
    rangeX_ = rangeX;
    rangeY_ = rangeY;
    speed_ = speed;
    return initWithDuration(duration);
}

ShakeAction* ShakeAction::clone() const
{
    return actionWithDuration(static_cast<float>(duration_), rangeX_, rangeY_, speed_);
}

void ShakeAction::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    shaken_ = target;
    // Each round returns here and stopShaking restores it, so a position given to the target
    // during the shake is lost.
    startPosition_ = target->getPosition();
    stopped_ = false;
    shakeOnce();
}

void ShakeAction::stop()
{
    // The moves call back into this action, so they must not outlive it.
    stopShaking();
    ActionInterval::stop();
}

void ShakeAction::shakeOnce()
{
    // The check on speed also protects the division below; a negative speed ends the chain here,
    // once the current round is over.
    if (stopped_ || !shaken_ || speed_ <= 0.0f)
        return;
    const engine::Vec2 offset(rangeX_ * (2.0f * MathHelpers::random01() - 1.0f),
                              rangeY_ * (2.0f * MathHelpers::random01() - 1.0f));
    // The same time is used out and back: an offset of (3, 4) at speed 10 takes 0.5 s each way.
    const float time = offset.length() / speed_;
    engine::Action* moves =
        engine::Sequence::create({engine::MoveBy::create(time, offset), engine::MoveTo::create(time, startPosition_),
                                  engine::CallFunc::create([this] { shakeOnce(); })});
    moves->setTag(kShakeTag);
    shaken_->runAction(moves);
}

void ShakeAction::stopShaking()
{
    // Set before the moves are removed, so a late callback into shakeOnce starts no new round.
    stopped_ = true;
    if (!shaken_)
        return;
    shaken_->setPosition(startPosition_);
    shaken_->stopActionByTag(kShakeTag);
}

void ShakeAction::setSpeed(float speed)
{
    speed_ = speed;
    if (speed == 0.0f)
        stopShaking();
}
